// The first screen of a large document: where it is cut, and when a
// document is shown whole instead.
#include "app/FirstScreen.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Each body is wrapped in this head and tail to form a whole document. An expected cut keeps both,
// so only the body is shortened.
const QString kHead = QStringLiteral("<html><head><title>T</title></head><body>");
const QString kTail = QStringLiteral("</body></html>");

struct CutCase {
    const char* name;
    const char* body;
    qsizetype bodyChars;
    // bodyChars is the length passed to FirstScreenOf, counted from the start of the body.
    const char* expectedBody;  // nullptr: shown whole (empty result)
};

TEST(FirstScreen, CutsAtALineEndOutsideTagsAfterTheGivenLength)
{
    // For example, in the second case the first line end is at index 10, before the length of 12.
    // The next one is at index 21, so the cut keeps "<p>one</p>\n<p>two</p>" and drops that line
    // end. With a length of 10, the line end at index 10 is taken.
    const CutCase cases[] = {
        {"body not longer than the first screen", "<p>one</p>\n<p>two</p>\n", 22, nullptr},
        {"cut at the first line end past the length", "<p>one</p>\n<p>two</p>\n<p>three</p>\n", 12,
         "<p>one</p>\n<p>two</p>"},
        {"a line end exactly at the length is taken", "<p>one</p>\n<p>two</p>\n<p>three</p>\n", 10,
         "<p>one</p>"},
        {"a line end inside a tag is passed over",
         "<p>aaaa</p><a\nhref=\"x\">link</a>\n<p>rest</p>\n", 12, "<p>aaaa</p><a\nhref=\"x\">link</a>"},
        {"no line end before the body's end", "<p>one long paragraph without line ends</p>", 5,
         nullptr},
        {"open elements are left for the reader to close",
         "<ul>\n<li>one</li>\n<li>two</li>\n<li>three</li>\n</ul>\n", 10, "<ul>\n<li>one</li>"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = kHead + QString::fromUtf8(c.body) + kTail;
        const QString cut = FirstScreenOf(html, c.bodyChars);
        // An empty result means the document is shown whole.
        if (!c.expectedBody)
            EXPECT_TRUE(cut.isEmpty()) << cut.toStdString();
        else
            EXPECT_EQ(cut, kHead + QString::fromUtf8(c.expectedBody) + kTail);
    }
}

TEST(FirstScreen, ADocumentWithoutABodyIsShownWhole)
{
    // Neither text has both a body start tag and a body end tag, so even a length of 2 leaves them
    // uncut.
    EXPECT_TRUE(FirstScreenOf(QStringLiteral("<p>a</p>\n<p>b</p>\n<p>c</p>\n"), 2).isEmpty());
    EXPECT_TRUE(FirstScreenOf(QStringLiteral("<body><p>a</p>\n<p>b</p>\n"), 2).isEmpty());
}

}  // namespace
}  // namespace quorvel
