// The editor search and replace steps over the editor's text, and the
// clipboard text.
#include "wiki/EditorSearch.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// `word` at the given positions in a text of dots.
QString TextWithWordAt(const QString& word, std::initializer_list<int> positions, int length)
{
    // Overwrites the dots at each position with the word, so the text keeps its length. For
    // example, "word" at 10 in 120 dots leaves the word at 10 to 13 and the text still 120
    // characters long.
    QString text(length, u'.');
    for (int at : positions)
        text.replace(at, word.size(), word);
    return text;
}

TEST(SearchMemo, StepsThroughTheMatchesWithoutWrappingAround)
{
    const QString text = TextWithWordAt("word", {10, 50, 90}, 120);
    // findPosition goes in and comes back out. Starting from 0, each call finds the next match and
    // stores its position, so three calls give 10, 50 and 90.
    std::int32_t findPosition = 0;
    for (int expected : {10, 50, 90}) {
        const SearchMemoStep step = SearchMemo(text, "word", 0, findPosition);
        ASSERT_TRUE(step.found) << expected;
        EXPECT_EQ(step.position, expected);
        EXPECT_EQ(step.length, 4);
        EXPECT_FALSE(step.message);
        EXPECT_EQ(findPosition, expected);
    }
    // Past the last match: the box, every time, and the position stays.
    for (int again = 0; again < 2; ++again) {
        const SearchMemoStep step = SearchMemo(text, "word", 0, findPosition);
        EXPECT_FALSE(step.found);
        ASSERT_TRUE(step.message);
        EXPECT_EQ(step.message->caption, "Search complete");
        EXPECT_EQ(step.message->text, "\"word\" not found");
        EXPECT_EQ(findPosition, 90);
    }
}

// A stored position of 0 makes the search start at the beginning. So a match at 0 leaves
// findPosition at 0, and the next call finds that same match again instead of the "word" at 17.
TEST(SearchMemo, AMatchAtTheStartIsFoundAgainAndAgain)
{
    const QString text = QStringLiteral("word and another word");
    std::int32_t findPosition = 0;
    for (int i = 0; i < 3; ++i) {
        const SearchMemoStep step = SearchMemo(text, "word", 0, findPosition);
        ASSERT_TRUE(step.found);
        EXPECT_EQ(step.position, 0);
        EXPECT_EQ(findPosition, 0);
    }
}

TEST(SearchMemo, NothingToFindReportsNotFoundAndChangesNothing)
{
    std::int32_t findPosition = 7;
    // An empty search string finds nothing. The box quotes the empty string, and the stored
    // position 7 is left unchanged.
    const SearchMemoStep step = SearchMemo(QStringLiteral("some text here"), "", 0, findPosition);
    EXPECT_FALSE(step.found);
    ASSERT_TRUE(step.message);
    EXPECT_EQ(step.message->text, "\"\" not found");
    EXPECT_EQ(findPosition, 7);
}

TEST(FindInText, WholeWordAndMatchCase)
{
    // Expected is the index of the first match, or -1 when there is none. Without kFindMatchCase,
    // accented capitals match their lower-case forms as well, so ÉTÉ is found at 0. With it, the
    // match moves to 4.
    const struct {
        const char* text;
        const char* what;
        std::uint8_t options;
        qsizetype expected;
    } cases[] = {
        {"The cat sat", "CAT", 0, 4},
        {"The cat sat", "CAT", kFindMatchCase, -1},
        {"The Cat cat", "cat", kFindMatchCase, 8},
        {"concat cat", "cat", kFindWholeWord, 7},
        {"concat cats", "cat", kFindWholeWord, -1},
        {"cat_x cat", "cat", kFindWholeWord, 6},
        {"(cat)", "cat", kFindWholeWord, 1},
        {"cat", "cat", kFindWholeWord | kFindMatchCase, 0},
        {"\xc3\xa9t\xc3\xa9 \xc3\x89T\xc3\x89", "\xc3\x89T\xc3\x89", 0, 0},
        {"\xc3\xa9t\xc3\xa9 \xc3\x89T\xc3\x89", "\xc3\x89T\xc3\x89", kFindMatchCase, 4},
        {"ab\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac", kFindWholeWord, -1},
        {"line\none", "one", kFindWholeWord, 5},
        {"short", "shorter", 0, -1},
    };
    // For whole words, an underscore or a letter next to the match rules it out, so "cat_x" is
    // passed over and the ideographs after "ab" never count as a word of their own. Brackets and a
    // line feed do end a word.
    for (const auto& c : cases)
        EXPECT_EQ(FindInText(QString::fromUtf8(c.text), QString::fromUtf8(c.what), 0, c.options),
                  c.expected)
            << c.text << " / " << c.what << " / " << int(c.options);
    // A start of 1 passes the match at 0 and finds the one at 3. A start of 4 lies past the end of
    // "abc" and gives -1 instead of failing.
    EXPECT_EQ(FindInText("abcabc", "abc", 1, 0), 3);
    EXPECT_EQ(FindInText("abc", "c", 4, 0), -1);  // start beyond a text that got shorter
    EXPECT_EQ(MakeFindOptions(true, false), kFindWholeWord);
    EXPECT_EQ(MakeFindOptions(false, true), kFindMatchCase);
}

TEST(SearchMemo, HonoursTheOptionsAcrossF3)
{
    // With both options set, only a lower-case "word" standing alone matches. "Word" and "WORD"
    // fail on case, and the "word" inside "sword" fails the whole-word test, which leaves 5 and
    // 21.
    const QString text = QStringLiteral("Word word sword WORD word");
    const std::uint8_t options = kFindWholeWord | kFindMatchCase;
    std::int32_t findPosition = 0;
    std::vector<qsizetype> found;
    for (SearchMemoStep step = SearchMemo(text, "word", options, findPosition); step.found;
         step = SearchMemo(text, "word", options, findPosition))
        found.push_back(step.position);
    EXPECT_EQ(found, (std::vector<qsizetype>{5, 21}));
}

TEST(Replace, OneOccurrencePerClickThenCouldNotFind)
{
    QString text = QStringLiteral("a-b-a");
    std::vector<qsizetype> replacedAt;
    // Each click searches again from 0 in the text as the last replacement left it. In "a-b-a", 0
    // is replaced first, then 4, and a third search finds nothing and ends the loop.
    for (auto edit = ReplaceStep(text, "a", "x", 0); edit; edit = ReplaceStep(text, "a", "x", 0)) {
        replacedAt.push_back(edit->position);
        text = ApplyReplacements(text, {*edit});
    }
    EXPECT_EQ(replacedAt, (std::vector<qsizetype>{0, 4}));
    EXPECT_EQ(text, "x-b-x");
}

TEST(Replace, ComparesExactlyWhateverTheOptions)
{
    // ReplaceStep always compares exactly: kFindMatchCase makes no difference, and "Apple" never
    // matches "apple". An empty search string yields no edit.
    for (std::uint8_t options : {std::uint8_t(0), kFindMatchCase, kFindWholeWord}) {
        EXPECT_FALSE(ReplaceStep("Apple", "apple", "pear", options)) << int(options);
        EXPECT_FALSE(ReplaceStep("anything", "", "x", options)) << int(options);
    }
    // Without kFindWholeWord, the "apple" inside "pineapple" is the first match, at 4.
    const auto edit = ReplaceStep("pineapple apple", "apple", "pear", 0);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->position, 4);  // inside a word: whole words are not asked for
}

TEST(Replace, WholeWordPassesOverOccurrencesInsideWords)
{
    // The "word" inside "swordfish" is skipped and the one at 10 is used. "words" is not a whole
    // word, so the second call finds nothing.
    const auto edit = ReplaceStep("swordfish word", "word", "term", kFindWholeWord);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->position, 10);
    EXPECT_FALSE(ReplaceStep("swordfish words", "word", "term", kFindWholeWord));
}

TEST(ReplaceAll, EveryOccurrenceInOnePass)
{
    // Matches are taken from left to right without overlapping. "aaaa" gives edits at 0 and 2,
    // while "aaa" gives only 0 and leaves the last "a". The edits refer to the unchanged text, and
    // ApplyReplacements allows for the length that each earlier edit adds or removes.
    const struct {
        const char* text;
        const char* find;
        const char* replace;
        const char* result;
        int count;
    } cases[] = {
        {"cat and cat", "cat", "cats", "cats and cats", 2},
        {"aaaa", "aa", "a", "aa", 2},
        {"aaa", "aa", "b", "ba", 1},
        {"Cat cat CAT", "cat", "dog", "Cat dog CAT", 1},
        {"no match here", "xyz", "q", "no match here", 0},
        {"x", "", "y", "x", 0},
        {"\xe6\x97\xa5 a \xe6\x97\xa5", "\xe6\x97\xa5", "\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9 a \xc3\xa9\xc3\xa9", 2},
        {"one\ntwo one", "one", "", "\ntwo ", 2},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto edits =
            ReplaceAllSteps(text, QString::fromUtf8(c.find), QString::fromUtf8(c.replace), 0);
        EXPECT_EQ(int(edits.size()), c.count) << c.text;
        EXPECT_EQ(ApplyReplacements(text, edits), QString::fromUtf8(c.result)) << c.text;
    }
}

TEST(ReplaceAll, WholeWordLeavesLongerWordsAlone)
{
    // The comparison is exact. Whole words end at punctuation but not at an underscore, so "word."
    // is replaced and "word_s" is not. A letter beyond ASCII such as é also joins onto the word
    // that follows it.
    const struct {
        const char* text;
        const char* find;
        std::uint8_t options;
        const char* result;
    } cases[] = {
        {"word swordfish word_s words word.", "word", kFindWholeWord, "term swordfish word_s words term."},
        {"word swordfish", "word", 0, "term stermfish"},
        {"Word word", "word", kFindWholeWord, "Word term"},  // case stays exact
        {"\xc3\xa9word word", "word", kFindWholeWord, "\xc3\xa9word term"},  // letters beyond ASCII
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto edits = ReplaceAllSteps(text, QString::fromUtf8(c.find), "term", c.options);
        EXPECT_EQ(ApplyReplacements(text, edits), QString::fromUtf8(c.result)) << c.text;
    }
}

TEST(ClipboardText, LineBreaksBecomeLineFeeds)
{
    // CR LF, a lone CR, U+2029 and U+2028 each become a single LF. An existing LF is left as it
    // is, and characters outside the BMP come through unchanged.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\nb"},
        {"a\nb", "a\nb"},
        {QString("a") + QChar::ParagraphSeparator + "b" + QChar::LineSeparator + "c", "a\nb\nc"},
        {"\r\n\r\n", "\n\n"},
        {QStringLiteral("\u00e9\U0001F600"), QStringLiteral("\u00e9\U0001F600")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToClipboardText(c.in), c.out) << c.in.toStdString();
}

}  // namespace
}  // namespace quorvel
