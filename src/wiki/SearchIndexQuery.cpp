/*
 * Splits the pattern at wildcards, nulls and characters the index folds differently, and turns
 * each remaining run into its distinct quoted grams, joined by AND.
 */
#include "wiki/SearchIndexQuery.h"

#include "store/SearchIndex.h"

#include <QSet>
#include <QStringList>

#include <string>

namespace quorvel {

namespace {

// Enough runs to make the candidates few; more only lengthen the query.
constexpr int kMostGrams = 24;

QString Quoted(const std::u32string& gram)
{
    QString text = QString::fromStdU32String(gram);
    // An FTS5 string escapes a double quote by doubling it.
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

}  // namespace

QString SearchIndexQuery(const QString& pattern)
{
    QStringList grams;
    QSet<QString> seen;
    std::u32string run;
    const std::u32string points = pattern.toStdU32String();
    auto takeRun = [&] {
        // Each window of kSearchIndexGram characters is one gram: with three, "wiki" gives "wik"
        // and "iki". A shorter run gives none, and the loop stops once kMostGrams are held.
        for (std::size_t i = 0; i + kSearchIndexGram <= run.size() && grams.size() < kMostGrams; ++i) {
            const QString gram = Quoted(run.substr(i, kSearchIndexGram));
            if (!seen.contains(gram)) {
                seen.insert(gram);
                grams.append(gram);
            }
        }
        run.clear();
    };
    for (const char32_t c : points) {
        if (c == u'%' || c == u'_' || c == 0 || (c >= 0x80 && !IndexFoldsLikeProgram(c)))
            takeRun();
        else
            run.push_back(c);
    }
    takeRun();
    return grams.join(QStringLiteral(" AND "));
}

}  // namespace quorvel
