#include "wiki/FoldedTitles.h"

#include "store/FoldedCase.h"
#include "store/Statement.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quorvel {

namespace {

// Ranges asked of the title index at most: each letter of the prefix with
// case variants multiplies them.
constexpr std::size_t kMostRanges = 64;

// The prefixes, one per combination of case variants, that every matching
// title begins with (under the index's ASCII folding). One empty prefix
// when the word begins with a wildcard.
std::vector<QString> CasePrefixes(const std::u32string& points, TitleMatch match)
{
    std::vector<QString> prefixes{QString()};
    for (const char32_t c : points) {
        if (match == TitleMatch::Pattern && (c == u'%' || c == u'_'))
            break;
        if (c < 0x80) {
            // The index folds ASCII case itself: one variant, appended in
            // place (most links are ASCII and checked by the hundred).
            for (QString& prefix : prefixes)
                prefix += QChar(char16_t(c));
            continue;
        }
        const std::vector<char32_t>& variants = CaseVariants(c);
        if (prefixes.size() * variants.size() > kMostRanges)
            break;
        std::vector<QString> longer;
        longer.reserve(prefixes.size() * variants.size());
        for (const QString& prefix : prefixes)
            for (const char32_t v : variants)
                longer.push_back(prefix + QString::fromUcs4(&v, 1));
        prefixes.swap(longer);
    }
    return prefixes;
}

// Candidates read per range for completions: the ranking looks at these.
constexpr int kCompletionCandidates = 200;

// True when `text` begins with `prefix`, case folded.
bool FoldedStartsWith(const std::u32string& text, const std::u32string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldedCodePoint(text[i]) != FoldedCodePoint(prefix[i]))
            return false;
    return true;
}

bool FoldedEqual(const std::u32string& a, const std::u32string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldedCodePoint(a[i]) != FoldedCodePoint(b[i]))
            return false;
    return true;
}

}  // namespace

std::int32_t FirstIdByFoldedTitle(Database& db, const QString& word, TitleMatch match, std::int32_t except)
{
    return FoldedTitleLookup(db).FirstId(word, match, except);
}

// Every title that begins with a prefix lies between the prefix and the
// prefix followed by a byte no UTF-8 text holds.
FoldedTitleLookup::FoldedTitleLookup(Database& db)
    : titleRange_(db,
                  "SELECT wiki_id, WikiWord FROM WikiPages "
                  "WHERE WikiWord COLLATE NOCASE >= ?1 AND WikiWord COLLATE NOCASE < ?2")
{
}

std::int32_t FoldedTitleLookup::FirstId(const QString& word, TitleMatch match, std::int32_t except)
{
    const std::u32string points = word.toStdU32String();
    const QByteArray pattern = word.toUtf8();
    Statement& st = titleRange_;
    std::int32_t first = 0;
    for (const QString& prefix : CasePrefixes(points, match)) {
        const QByteArray low = prefix.toUtf8();
        st.reset();
        st.bindUtf8(1, low);
        st.bindUtf8(2, prefix.isEmpty() ? QByteArray("\xff") : low + '\xff');
        while (st.step()) {
            const std::int32_t id = st.columnInt(0);
            if (id == except || (first != 0 && id >= first))
                continue;
            const QByteArray title = st.columnUtf8(1);
            const bool matches = match == TitleMatch::Pattern
                                     ? FoldedLike(pattern, title.constData(), int(title.size()))
                                     : FoldedEqual(QString::fromUtf8(title).toStdU32String(), points);
            if (matches)
                first = id;
        }
    }
    return first;
}

QStringList TitleCompletions(Database& db, const QString& typed, int most)
{
    QStringList found;
    if (typed.isEmpty() || most <= 0)
        return found;
    const std::u32string points = typed.toStdU32String();
    Statement st(db,
                 "SELECT WikiWord FROM WikiPages WHERE WikiWord COLLATE NOCASE >= ?1 "
                 "AND WikiWord COLLATE NOCASE < ?2 ORDER BY WikiWord COLLATE NOCASE LIMIT ?3");
    struct Candidate {
        int group;
        QString title;
    };
    std::vector<Candidate> candidates;
    for (const QString& prefix : CasePrefixes(points, TitleMatch::Equal)) {
        const QByteArray low = prefix.toUtf8();
        st.reset();
        st.bindUtf8(1, low);
        st.bindUtf8(2, low + '\xff');
        st.bindInt(3, kCompletionCandidates);
        while (st.step()) {
            const QString title = st.columnText(0);
            const std::u32string titlePoints = title.toStdU32String();
            if (!FoldedStartsWith(titlePoints, points))
                continue;
            const int group = titlePoints.size() == points.size() ? 0 : title.startsWith(typed) ? 1 : 2;
            candidates.push_back({group, title});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.title.size() != b.title.size())
            return a.title.size() < b.title.size();
        return a.title < b.title;
    });
    for (const Candidate& c : candidates) {
        if (found.size() >= most)
            break;
        if (!found.contains(c.title))
            found.append(c.title);
    }
    return found;
}

}  // namespace quorvel
