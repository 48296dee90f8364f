// The search pattern built from what the user typed, and the word rule
// beneath it.
#include "wiki/SearchPattern.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(SearchPattern, BuildsThePatternFromTheTypedText)
{
    struct Case {
        const char16_t* typed;
        const char16_t* pattern;
    };
    const Case cases[] = {
        {u"\"a b\"", u"%a b%"},                  // quoted phrase, spaces kept
        {u"\"Foo  bar\"", u"%Foo  bar%"},
        {u"Foo bar", u"%Foo%bar%"},              // two words, in this order
        {u"version 2", u"%version 2%"},          // one word: the whole text
        {u"x_y", u"%x%y%"},                      // "_" separates two words
        {u"50%off", u"%50%off%"},                // one word: "%" kept as typed
        {u"a_", u"%a_%"},                        // one word: "_" kept as typed
        {u"caf\u00e9 cr\u00e8me", u"%caf\u00e9%cr\u00e8me%"},
        {u"\u041c\u043e\u0441\u043a\u0432\u0430 \u03b1\u03b2", u"%\u041c\u043e\u0441\u043a\u0432\u0430%\u03b1\u03b2%"},
        {u"\u65e5\u672c,\u4e2d\u6587", u"%\u65e5\u672c%\u4e2d\u6587%"},
        {u"2011", u"%2011%"},                    // no letter: searched as typed
        {u"42-7", u"%42-7%"},
        {u"\"", u"%\"%"},                        // a lone quote mark is no phrase
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(SearchPattern(typed), QString::fromUtf16(c.pattern)) << typed.toStdString();
    }
}

TEST(SearchPattern, SplitsWordsAtEverythingButLetters)
{
    QStringList words{QStringLiteral("left over")};
    SplitWords(QStringLiteral("  it's 2x4, na\u00efve--\u00dcber"), words);
    EXPECT_EQ(words, (QStringList{"it", "s", "x", QString::fromUtf16(u"na\u00efve"),
                                  QString::fromUtf16(u"\u00dcber")}));

    // A combining accent belongs to the letter before it; letters beyond
    // the basic plane are letters.
    SplitWords(QString::fromUtf16(u"cafe\u0301 \U0001D49Cx 9"), words);
    EXPECT_EQ(words, (QStringList{QString::fromUtf16(u"cafe\u0301"),
                                  QString::fromUtf16(u"\U0001D49Cx")}));

    SplitWords(QStringLiteral("12 + 7"), words);
    EXPECT_TRUE(words.isEmpty());
}

TEST(SearchPattern, QuotedStringNeedsQuotesAtBothEnds)
{
    EXPECT_TRUE(QuotedString(QStringLiteral("\"a b\"")));
    EXPECT_TRUE(QuotedString(QStringLiteral("\"\"")));
    EXPECT_FALSE(QuotedString(QStringLiteral("\"a b")));
    EXPECT_FALSE(QuotedString(QStringLiteral("a b\"")));
    EXPECT_FALSE(QuotedString(QStringLiteral("\"")));
    EXPECT_FALSE(QuotedString(QString()));
}

}  // namespace
}  // namespace quorvel
