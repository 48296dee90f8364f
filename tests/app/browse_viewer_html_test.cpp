// The rewriting of a page's HTML before the viewer reads it: entities in
// attributes, the line end after <pre>, missing pictures and push buttons.
#include "app/ViewerHtml.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

TEST(ViewerHtmlTest, AttributeValuesAreDecoded)
{
    const struct {
        const char* text;
        const char16_t* decoded;
    } cases[] = {
        {"a &amp; b", u"a & b"},
        {"&lt;x&gt; &quot;q&quot; &apos;s&apos;", u"<x> \"q\" 's'"},
        {"&#65;&#x42;&#x3c9;", u"ABω"},
        {"&amp;lt;", u"&lt;"},  // decoded once, not twice
        {"no&nbsp;break", u"no\u00a0break"},
        {"&unknown; stays", u"&unknown; stays"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeEntities(QString::fromUtf8(c.text)), QString::fromUtf16(c.decoded)) << c.text;
}

TEST(ViewerHtmlTest, AttributesInEveryQuotingAreRead)
{
    // The names come back in lower case, values are read from double, single and no quotes alike
    // and are decoded, and the size check shows that no extra entries appear.
    const QHash<QString, QString> attributes =
        ParseAttributes(QStringLiteral(R"( TYPE="button" value='Add &amp; go' onclick=display)"));
    EXPECT_EQ(attributes.value(QStringLiteral("type")), QStringLiteral("button"));
    EXPECT_EQ(attributes.value(QStringLiteral("value")), QStringLiteral("Add & go"));
    EXPECT_EQ(attributes.value(QStringLiteral("onclick")), QStringLiteral("display"));
    EXPECT_EQ(attributes.size(), 3);
}

TEST(ViewerHtmlTest, LineEndAfterPreIsDropped)
{
    // Only a line end directly after a pre tag is dropped, either \n or \r\n, whatever the tag's
    // case or attributes; a second line end stays, and tags whose names merely begin with "pre"
    // are left alone.
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<pre>\nline</pre>", "<pre>line</pre>"},
        {"<PRE class=\"x\">\r\nline</PRE>", "<PRE class=\"x\">line</PRE>"},
        {"<pre>\n\nsecond</pre>", "<pre>\nsecond</pre>"},  // only the first
        {"<p>\ntext</p>", "<p>\ntext</p>"},
        {"<prelude>\nx", "<prelude>\nx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropLineEndAfterPre(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected)) << c.html;
}

TEST(ViewerHtmlTest, MissingPicturesWithAnAlternativeTextShowIt)
{
    // A picture whose source cannot be shown is replaced by its alt text exactly as written,
    // entities included; a picture that can be shown, or one with no alt text, stays as it is.
    const auto canShow = [](const QString& source) { return source == u"here.png"; };
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {R"(<img src="gone.png" alt="A &amp; B">)", "A &amp; B"},
        {R"(<img src="here.png" alt="shown">)", R"(<img src="here.png" alt="shown">)"},
        {R"(<img src="gone.png">)", R"(<img src="gone.png">)"},
        {R"(x <IMG SRC='gone.png' ALT='a&lt;b'> y)", "x a&lt;b y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowAltTextOfMissingPictures(QString::fromUtf8(c.html), canShow),
                  QString::fromUtf8(c.expected))
            << c.html;
}

TEST(ViewerHtmlTest, PushButtonsAreReplacedInOrderAndOtherInputsStay)
{
    // The callback is called once for each button in document order, so the number it returns
    // reflects that order.
    std::vector<FormButton> seen;
    const QString html = QStringLiteral(
        R"(<input type="text" value="t"><input type="button" value="Add New Entry" OnClick="display">)"
        R"(<input type="SUBMIT" value="Go"><input type="reset" value="R" onclick="a &amp; b">)");
    // Inputs of type button, submit or reset, in any case, are replaced by what the callback
    // returns, while a text input stays; onclick is read whatever its case and is decoded, and a
    // button without it gets an empty string.
    const QString replaced = ReplaceFormButtons(html, [&seen](const FormButton& button) {
        seen.push_back(button);
        return QStringLiteral("[%1]").arg(seen.size());
    });
    EXPECT_EQ(replaced, QStringLiteral(R"(<input type="text" value="t">[1][2][3])"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].caption, QStringLiteral("Add New Entry"));
    EXPECT_EQ(seen[0].onClick, QStringLiteral("display"));
    EXPECT_EQ(seen[1].caption, QStringLiteral("Go"));
    EXPECT_EQ(seen[1].onClick, QString());
    EXPECT_EQ(seen[2].onClick, QStringLiteral("a & b"));
}

}  // namespace
}  // namespace quorvel
