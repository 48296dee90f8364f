// LIKE with case folded for every script, and the same answers as SQLite's
// LIKE wherever the pattern is ASCII.
#include "store/FoldedCase.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <random>
#include <string>

namespace quorvel {
namespace {

bool Like(const char* pattern, const char* text)
{
    return FoldedLike(QByteArrayView(pattern), text, int(std::strlen(text)));
}

TEST(FoldedLike, IgnoresCaseInEveryScriptAndKeepsTheWildcards)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"ωμέγα", "Ωμέγα", true},
        {"%σίσυφοσ%", "ΣΊΣΥΦΟΣ", true},
        {"σίσυφος", "ΣΊΣΥΦΟΣ", true},       // final sigma folds to sigma
        {"москва", "МОСКВА", true},
        {"école", "ÉCOLE", true},
        {"école", "ecole", false},          // accents are not case
        {"ǆemal", "Ǆemal", true},           // all three cases of the digraph
        {"ǆemal", "ǅemal", true},
        {"𐐨", "𐐀", true},                   // beyond the basic plane
        {"kelvin", "\u212Aelvin", false},    // the Kelvin sign is no ASCII k
        {"\u212Aelvin", "kelvin", false},
        {"star", "ſtar", false},             // nor is the long s an ASCII s
        {"Home", "hOME", true},
        {"a_c", "aΩc", true},                // "_" is one character, not one byte
        {"a_c", "abbc", false},
        {"%b%d", "abcd", true},
        {"%b%d", "abcde", false},
        {"a%", "a", true},
        {"%", "", true},
        {"", "", true},
        {"_", "", false},
        {"%aab", "aaaab", true},             // the run after "%" backs up
        {"%a%a%a%b", "aaaaaaaaaaaaaaaaaaaaaaaac", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Like(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
    EXPECT_FALSE(FoldedLike(QByteArrayView("%"), nullptr, 0));
}

TEST(FoldedLike, AgreesWithSqliteForAsciiPatterns)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ?2 LIKE ?1", -1, &st, nullptr), SQLITE_OK);
    std::mt19937 rng(11);
    const char alphabet[] = "aAbB%_ ";
    // Texts also hold letters beyond ASCII, which an ASCII pattern can only
    // meet through its wildcards.
    const char* const extra[] = {"Ω", "ſ", "\u212A", "é"};
    int matched = 0;
    for (int i = 0; i < 5000; ++i) {
        std::string pattern, text;
        for (int n = rng() % 6; n > 0; --n)
            pattern += alphabet[rng() % 7];
        for (int n = rng() % 8; n > 0; --n)
            text += rng() % 5 == 0 ? std::string(extra[rng() % 4]) : std::string(1, alphabet[rng() % 5]);
        sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, text.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const bool expected = sqlite3_column_int(st, 0) == 1;
        sqlite3_reset(st);
        ASSERT_EQ(Like(pattern.c_str(), text.c_str()), expected) << pattern << " / " << text;
        matched += expected;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_GT(matched, 300);
}

TEST(FoldedLike, IsAnSqlFunctionOfTheConnectionOnly)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(db, "SELECT foldedlike('a', 'A')", nullptr, nullptr, nullptr), SQLITE_OK);
    RegisterFoldedLike(db);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT foldedlike('ωμέγα', 'ΩΜΈΓΑ'), foldedlike('x', NULL)", -1, &st,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    EXPECT_EQ(sqlite3_column_type(st, 1), SQLITE_NULL);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(CaseVariants, HoldEveryCharacterOfTheSameFoldedForm)
{
    const std::vector<char32_t>& sigma = CaseVariants(U'ς');
    EXPECT_EQ(sigma, (std::vector<char32_t>{U'Σ', U'ς', U'σ'}));
    EXPECT_EQ(CaseVariants(U'k'), (std::vector<char32_t>{U'K', U'k'}));  // the Kelvin sign stays apart
    EXPECT_EQ(CaseVariants(U'日'), std::vector<char32_t>{U'日'});
}

}  // namespace
}  // namespace quorvel
