// The stretch of a link the viewer colours under the pointer.
#include "app/LinkHover.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(LinkHoverTest, TheRunOfTheLinkAroundTheHit)
{
    QTextDocument document;
    // "one two" is one link in two formats; "three" a second link to the
    // same target; "four" a link elsewhere.
    document.setHtml(QStringLiteral(R"(<p><a href="A">one <b>two</b></a> x <a href="A">three</a> )"
                                    R"(<a href="B">four</a></p><p>next</p>)"));
    const QString text = document.toPlainText();
    const auto at = [&text](const char* word) { return int(text.indexOf(QString::fromLatin1(word))) + 1; };
    const TextRun oneTwo{at("one") - 1, at("two") - 1 + 3};
    const TextRun three{at("three") - 1, at("three") - 1 + 5};
    const struct {
        int hit;
        const char* target;
        std::optional<TextRun> run;
    } cases[] = {
        {at("one"), "A", oneTwo},
        {at("two"), "A", oneTwo},  // across the change of format
        {at("three"), "A", three},
        {at("four"), "B", TextRun{at("four") - 1, at("four") - 1 + 4}},
        {at("next"), "A", std::nullopt},  // another block
        {at("one"), "C", std::nullopt},   // no such link
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkRunAround(document, c.hit, QString::fromLatin1(c.target)), c.run)
            << c.hit << " " << c.target;
}

}  // namespace
}  // namespace quorvel
