// The viewer's fix-up of list margins, written in one edit, leaves every
// block format exactly as the former fix-up did, which changed the blocks
// one at a time (and had the document laid out again after each change).
#include "app/ListMargins.h"
#include "markup/MarkupEngine.h"
#include "wiki/MarkupConversion.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

using namespace quorvel::markup;

namespace quorvel {
namespace {

// The former fix-up, kept as the reference: each change merged on its own.
void OneChangeAtATime(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        if (!list || block.blockFormat().bottomMargin() <= 0)
            continue;
        const int indent = list->format().indent();
        QTextBlock last = block;
        for (QTextBlock next = block.next();
             next.isValid() && next.textList() && next.textList()->format().indent() > indent;
             next = next.next())
            last = next;
        if (last == block)
            continue;
        const qreal margin = block.blockFormat().bottomMargin();
        QTextBlockFormat noMargin;
        noMargin.setBottomMargin(0);
        QTextCursor(block).mergeBlockFormat(noMargin);
        if (last.blockFormat().bottomMargin() < margin) {
            QTextBlockFormat withMargin;
            withMargin.setBottomMargin(margin);
            QTextCursor(last).mergeBlockFormat(withMargin);
        }
    }
}

std::vector<QTextBlockFormat> BlockFormats(const QTextDocument& document)
{
    std::vector<QTextBlockFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        formats.push_back(block.blockFormat());
    return formats;
}

TEST(ListMargins, OneEditGivesTheFormatsOfOneChangeAtATime)
{
    const char* pages[] = {
        // an item with a nested list, the nested list ending the outer one
        "* outer\r\n** inner\r\n",
        // three levels, a last item with nested lists, lists back to back
        "* a\r\n** b\r\n*** c\r\n*** d\r\n** e\r\n* f\r\n** g\r\n*** h\r\n\r\n"
        "text between\r\n\r\n# one\r\n## two\r\n# three\r\n## four\r\n### five\r\n",
        // ordered and unordered mixed, a jump of two levels, list at the end
        "para\r\n\r\n* x\r\n*** skipped level\r\n* y\r\n## mixed\r\n** back\r\n* z\r\n** last\r\n",
        // no nesting at all: nothing to move
        "* one\r\n* two\r\n\r\n# three\r\n",
    };
    int movedPages = 0;
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        QByteArray html;
        ASSERT_EQ(ConvertMarkup(QByteArray(page), HtmlOutputFormat(), html), MarkupOk);
        QTextDocument reference, fixed, untouched;
        for (QTextDocument* document : {&reference, &fixed, &untouched})
            document->setHtml(QString::fromUtf8(html));
        OneChangeAtATime(reference);
        MoveListEndMarginsBelowNestedLists(fixed);
        EXPECT_EQ(BlockFormats(fixed), BlockFormats(reference));
        EXPECT_EQ(fixed.toHtml(), reference.toHtml());
        if (BlockFormats(reference) != BlockFormats(untouched))
            ++movedPages;
    }
    EXPECT_EQ(movedPages, 3);  // the fixture moves margins on all but the last page
}

}  // namespace
}  // namespace quorvel
