/*
 * Case-insensitive matching for SQL LIKE over UTF-8 text, where ASCII folds only A to Z and other
 * letters use Qt's case folding. DecodePattern reads the pattern once into folded code points,
 * turning "%" and "_" into wildcard values above Unicode. MatchDecoded then decodes and folds the
 * text one character at a time, backtracking to the last "%". FoldedLikeSql keeps the decoded
 * pattern with SQLite between rows. The fold table and the variant map are built on first use and
 * shared from then on.
 */
#include "store/FoldedCase.h"

#include <QChar>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace quorvel {

const char* const kFoldedLikeFunction = "foldedlike";

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

char32_t FoldUncached(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    const char32_t folded = QChar::toCaseFolded(c);
    // Example: the Kelvin sign U+212A folds to 'k' (0x6B), which is below 0x80, so U+212A is
    // returned unchanged and ASCII patterns keep their old matches.
    return folded < 0x80 ? c : folded;
}

// The basic plane is looked up in a table: folding runs once per character
// of every page text a search reads.
const std::vector<char32_t>& BasicPlaneFolds()
{
    static const std::vector<char32_t> table = [] {
        // The table covers all 65536 basic-plane values, surrogates included, so FoldedCodePoint
        // can index it with any c below 0x10000.
        std::vector<char32_t> folds(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c)
            folds[c] = FoldUncached(c);
        return folds;
    }();
    return table;
}

// Reads one code point of UTF-8 at `p` (before `end`) and advances `p`.
// A broken sequence reads as U+FFFD, one byte at a time.
char32_t ReadUtf8(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t c = 0;
    if (lead >= 0xF0 && lead < 0xF8) {
        more = 3;
        c = lead & 0x07;
    } else if (lead >= 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else {
        return kReplacement;
    }
    const unsigned char* start = p;
    for (int i = 0; i < more; ++i) {
        if (p == end || (*p & 0xC0) != 0x80) {
            // Only the lead byte is used up, so the byte that broke the sequence is read again as
            // its own character: "\xC3A" reads as U+FFFD, then 'A'.
            p = start;
            return kReplacement;
        }
        c = (c << 6) | (*p++ & 0x3F);
    }
    // Lead bytes up to 0xF7 can build values up to 0x1FFFFF. The check turns these into U+FFFD, so
    // decoded text never equals kAnyRun or kAnyOne.
    return c > kLastCodePoint ? kReplacement : c;
}

// A pattern decoded once: folded code points, with the two wildcards kept
// apart from literal "%" and "_" by their own values beyond Unicode.
constexpr char32_t kAnyRun = 0x110000;
constexpr char32_t kAnyOne = 0x110001;

std::vector<char32_t> DecodePattern(QByteArrayView pattern)
{
    std::vector<char32_t> out;
    out.reserve(pattern.size());
    auto p = reinterpret_cast<const unsigned char*>(pattern.data());
    const auto end = p + pattern.size();
    while (p < end) {
        const char32_t c = ReadUtf8(p, end);
        // There is no escape character: every "%" and "_" in the pattern is a wildcard.
        out.push_back(c == '%' ? kAnyRun : c == '_' ? kAnyOne : FoldedCodePoint(c));
    }
    return out;
}

// Example: pattern "a%c" on "abxc". After 'a', "%" marks 'b'. Then 'b' and 'x' each fail against
// 'c', and each failure moves the mark one character on. Finally 'c' matches and the pattern is
// used up, so the result is true. An empty pattern matches only empty text.
bool MatchDecoded(const std::vector<char32_t>& pattern, const char* text, int textBytes)
{
    if (!text)
        return false;
    auto t = reinterpret_cast<const unsigned char*>(text);
    const auto end = t + textBytes;
    std::size_t p = 0;
    // The last "%" seen and the text position it was tried at: on a
    // mismatch the run it stands for takes one more character.
    std::size_t starPattern = std::string::npos;
    const unsigned char* starText = nullptr;
    while (t < end) {
        if (p < pattern.size() && pattern[p] == kAnyRun) {
            starPattern = ++p;
            starText = t;
            continue;
        }
        const unsigned char* next = t;
        const char32_t c = ReadUtf8(next, end);
        if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == FoldedCodePoint(c))) {
            ++p;
            t = next;
            continue;
        }
        if (starPattern == std::string::npos)
            return false;
        // Widens the run that the last "%" covers by one code point, then retries the rest of the
        // pattern from there.
        ReadUtf8(starText, end);
        t = starText;
        p = starPattern;
    }
    // Trailing "%" signs match an empty run, so "ab%" matches "ab".
    while (p < pattern.size() && pattern[p] == kAnyRun)
        ++p;
    return p == pattern.size();
}

void DeletePattern(void* decoded)
{
    delete static_cast<std::vector<char32_t>*>(decoded);
}

void FoldedLikeSql(sqlite3_context* context, int, sqlite3_value** args)
{
    // Either argument NULL gives SQL NULL. args[0] is the pattern and args[1] is the text.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The pattern is the same for every row of one query: decode it once.
    auto* pattern = static_cast<std::vector<char32_t>*>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
        const auto bytes = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
        pattern = new std::vector<char32_t>(DecodePattern(QByteArrayView(bytes, sqlite3_value_bytes(args[0]))));
        sqlite3_set_auxdata(context, 0, pattern, DeletePattern);
        // sqlite3_set_auxdata may free the vector at once when it cannot keep it, so the pointer
        // is fetched again rather than reused.
        pattern = static_cast<std::vector<char32_t>*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    const auto text = reinterpret_cast<const char*>(sqlite3_value_text(args[1]));
    sqlite3_result_int(context, MatchDecoded(*pattern, text, sqlite3_value_bytes(args[1])) ? 1 : 0);
}

}  // namespace

char32_t FoldedCodePoint(char32_t c)
{
    if (c < 0x10000)
        return BasicPlaneFolds()[c];
    // Values above U+10FFFF are returned unchanged, without a Qt call.
    return c > kLastCodePoint ? c : FoldUncached(c);
}

const std::vector<char32_t>& CaseVariants(char32_t c)
{
    // Built on the first call from all 1.1 million code points, surrogates skipped. Each folded
    // form f gets f itself plus every d folding to it, sorted. For example, 'a' gets {'A', 'a'}.
    static const std::unordered_map<char32_t, std::vector<char32_t>> classes = [] {
        std::unordered_map<char32_t, std::vector<char32_t>> byFold;
        for (char32_t d = 0; d <= kLastCodePoint; ++d) {
            if (d >= 0xD800 && d < 0xE000)
                continue;
            const char32_t f = FoldedCodePoint(d);
            if (f != d) {
                auto& members = byFold[f];
                if (members.empty())
                    members.push_back(f);
                members.push_back(d);
            }
        }
        for (auto& [fold, members] : byFold)
            std::sort(members.begin(), members.end());
        return byFold;
    }();
    thread_local std::vector<char32_t> alone(1);
    const auto found = classes.find(FoldedCodePoint(c));
    if (found != classes.end())
        return found->second;
    // A code point without variants comes back in a per-thread vector that the next such call
    // overwrites.
    alone[0] = c;
    return alone;
}

bool IsAscii(QByteArrayView utf8)
{
    for (const char b : utf8)
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    return true;
}

// Decodes the pattern on every call. Only the SQL function keeps it between rows.
bool FoldedLike(QByteArrayView pattern, const char* text, int textBytes)
{
    return MatchDecoded(DecodePattern(pattern), text, textBytes);
}

void RegisterFoldedLike(sqlite3* db)
{
    // The function takes two arguments, pattern first. SQLITE_DETERMINISTIC lets SQLite treat
    // equal arguments as giving equal results.
    sqlite3_create_function(db, kFoldedLikeFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            FoldedLikeSql, nullptr, nullptr);
}

}  // namespace quorvel
