// Resource addresses of the help pages: encoding, id text, building and
// reading them back.
#include "dialogs/ResourceUrl.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace quorvel {
namespace {

// Letters, digits, '-', '.' and '_' pass through unchanged. Every other character, '~' included,
// becomes %XX for each of its UTF-8 bytes, so é (two bytes) becomes two escapes. An empty string
// stays empty.
TEST(EncodeUrlPart, KeepsUnreservedBytesAndEncodesEveryOther)
{
    const struct {
        const char16_t* text;
        const char* encoded;
    } cases[] = {
        {u"Az09-._", "Az09-._"},
        {u"a b", "a%20b"},
        {u"C:", "C%3A"},
        {u"a\\b", "a%5Cb"},
        {u"/usr/bin", "%2Fusr%2Fbin"},
        {u"#23", "%2323"},
        {u"~%", "%7E%25"},
        {u"\u00e9", "%C3%A9"},  // each UTF-8 byte, upper-case hex
        {u"", ""},
    };
    // On failure the input is printed, to tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(EncodeUrlPart(QString::fromUtf16(c.text)), QString::fromLatin1(c.encoded))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(ResourceIdText, NameAsItIsNumberWithHash)
{
    // A name passes through unchanged. A number becomes '#' followed by its decimal text, so
    // kHtmlResourceType gives #23 and the 16-bit maximum gives #65535.
    EXPECT_EQ(ResourceIdText(QStringLiteral("HELP_HTML")), QStringLiteral("HELP_HTML"));
    EXPECT_EQ(ResourceIdText(kHtmlResourceType), QStringLiteral("#23"));
    EXPECT_EQ(ResourceIdText(65535u), QStringLiteral("#65535"));
}

TEST(BuildResourceUrl, ModuleWithSpacesAndDriveColon)
{
    const QString module = QStringLiteral("C:\\Program Files\\Quorvel\\quorvel.exe");
    // The module path is encoded as a single part. Its backslashes, spaces and colon become
    // escapes, so the only raw '/' separates the module from the name.
    EXPECT_EQ(BuildResourceUrl(module, QStringLiteral("HELP_HTML")),
              QStringLiteral("res://C%3A%5CProgram%20Files%5CQuorvel%5Cquorvel.exe/HELP_HTML"));
    // A type sits between the module and the name, and its '#' is encoded as %23.
    EXPECT_EQ(BuildResourceUrl(module, QStringLiteral("MARKUP_HTML"), ResourceId(kHtmlResourceType)),
              QStringLiteral("res://C%3A%5CProgram%20Files%5CQuorvel%5Cquorvel.exe/%2323/MARKUP_HTML"));
    EXPECT_EQ(BuildResourceUrl(QStringLiteral("/usr/bin/quorvel"), 7u),
              QStringLiteral("res://%2Fusr%2Fbin%2Fquorvel/%237"));
}

TEST(BuildResourceUrl, EmptyModuleOrNameIsAProgrammingError)
{
    // An empty module or an empty name throws instead of building an address with an empty part.
    EXPECT_THROW(BuildResourceUrl(QString(), QStringLiteral("HELP_HTML")), std::invalid_argument);
    EXPECT_THROW(BuildResourceUrl(QStringLiteral("/q"), QString()), std::invalid_argument);
}

TEST(ParseResourceUrl, ReadsBackWhatWasBuilt)
{
    // This module holds a space, a colon and slashes, so parsing must decode exactly what building
    // encoded.
    const QString module = QStringLiteral("/home/a user/bin:x/quorvel");
    const auto plain = ParseResourceUrl(BuildResourceUrl(module, QStringLiteral("HELP_HTML")));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->moduleFileName, module);
    EXPECT_EQ(plain->resourceName, QStringLiteral("HELP_HTML"));
    // Without a type, the type field reads back empty.
    EXPECT_TRUE(plain->resourceType.isEmpty());

    const auto typed = ParseResourceUrl(
        BuildResourceUrl(module, QStringLiteral("MARKUP_HTML"), ResourceId(kHtmlResourceType)));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->resourceType, QStringLiteral("#23"));
    EXPECT_EQ(typed->resourceName, QStringLiteral("MARKUP_HTML"));

    for (const char* other : {"http://example.org/a", "res://", "res://onlymodule", "res://a//b",
                              "res://a/b/c/d"})
        EXPECT_FALSE(ParseResourceUrl(QString::fromLatin1(other))) << other;
}

}  // namespace
}  // namespace quorvel
