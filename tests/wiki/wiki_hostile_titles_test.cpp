// Titles that cannot be written inside a link are refused when a page
// would get them, and listings write such titles (from older files) so
// that they cannot inject markup; link targets reach the desktop only when
// they are web or mail addresses or documents.
#include "PageManagementTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "store/Database.h"
#include "wiki/LinkTargets.h"
#include "wiki/RenamePage.h"
#include "wiki/WikiSearch.h"
#include "wiki/WikiWordText.h"
#include "wiki/messages/LinkMessages.h"
#include "wiki/messages/PageManagementMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(LinkableTitle, RefusesWhatALinkCannotHold)
{
    // In these cases, double brackets or braces, the pipe, line breaks, tabs and control
    // characters (U+0085 and U+2029 included) make a title unlinkable, while quotes, apostrophes,
    // ampersands, percent signs and parentheses pass.
    const struct {
        QString title;
        bool linkable;
    } cases[] = {
        {"Topic Index", true},
        {"What's New", true},
        {"Say \"Hi\" it's odd", true},
        {QStringLiteral("Caf\u00e9 & Co. (2011) 50%"), true},
        {"Say \"Hi\" it's|odd", false},
        {"a]]b", false},
        {"a[[b", false},
        {"a{{b", false},
        {"a}}b", false},
        {"line\r\nbreak", false},
        {"tab\there", false},
        {QStringLiteral("bell\u0007"), false},
        {QStringLiteral("c1\u0085"), false},
        {QStringLiteral("para\u2029graph"), false},
        {"a]b[c}d{e", true},  // single brackets are ordinary characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(IsLinkableTitle(c.title), c.linkable);
    }
}

// One ordinary page, Topic at id 10, sits beside the special pages; the Database is built here but
// not opened.
class HostileTitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::AddSpecialPages(wiki);
        wiki.add(test::PageSeed("Topic", "see [[Sandbox]]").withId(10));
        db = std::make_unique<Database>(wiki.path());
    }
    test::WikiFile wiki;
    std::unique_ptr<Database> db;
    ScriptedPrompter prompter;
    // scope is declared after prompter, so it is built from an already constructed prompter and
    // destroyed before it.
    ScopedPrompter scope{prompter};
};

TEST_F(HostileTitleTest, RenameRefusesATitleThatCannotBeLinked)
{
    const QString before = test::AllPages(wiki);
    for (const QString& name : {QStringLiteral("Say \"Hi\" it's|odd"), QStringLiteral("x]] **bold**"),
                                QStringLiteral("two\nlines")}) {
        SCOPED_TRACE(name.toStdString());
        prompter.messages.clear();
        prompter.inputAnswers = {name};
        // Each refused name gives InvalidName, exactly one box quoting the trimmed name, and pages
        // identical to before.
        EXPECT_EQ(RenameShownPage(*db, "10", "Topic"), RenameOutcome::InvalidName);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], RenameInvalidTitleMessage(TrimWikiWord(name)));
        EXPECT_EQ(test::AllPages(wiki), before);
    }
    const MessageBoxRequest box = RenameInvalidTitleMessage(QStringLiteral("two\nlines"));
    EXPECT_EQ(box.caption, "Unable to rename page");
    // The line break in the quoted name is shown as U+FFFD, so the quoted title cannot split the
    // sentence.
    EXPECT_EQ(box.text, QStringLiteral("The WikiWord \"two\uFFFDlines\" cannot be used: a WikiWord "
                                       "cannot hold [[, ]], |, {{, }}, line breaks or control "
                                       "characters."));
    EXPECT_EQ(box.kind, MessageKind::Error);
    // Creating a page uses the same refusal, with its own caption.
    EXPECT_EQ(CreateInvalidTitleMessage("a|b").caption, "Unable to create page");
}

TEST_F(HostileTitleTest, ListingsWriteUnlinkableTitlesAsPlainText)
{
    // Titles an older file may hold, each meaning to inject markup.
    wiki.add(test::PageSeed("plumber]] **bold** [[Home", "plumber").withId(20));
    wiki.add(test::PageSeed("plumber{{/dev/zero}}", "plumber").withId(21));
    wiki.add(test::PageSeed("plumber ok", "plumber").withId(22));
    // Both unlinkable titles come out as plain text, with a tilde before each markup character
    // (slashes included), while the linkable plumber ok becomes an ordinary link.
    const std::optional<GeneratedPage> page = WikiSearch(*db, QStringLiteral("plumber"), true);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->text,
              ": plumber~]~] ~*~*bold~*~* ~[~[Home\r\n"
              ": plumber~{~{~/dev~/zero~}~}\r\n"
              ": [[plumber ok]]\r\n");
}

TEST(DesktopTargets, OnlyWebMailAndDocumentsReachTheDesktop)
{
    QTemporaryDir dir;
    // Writes a one-byte file into the temporary folder and adds owner execute permission when
    // asked.
    auto write = [&](const QString& name, bool executable) {
        QFile file(QDir(dir.path()).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
    };
    write("report.pdf", false);
    write("tool.pdf", true);  // a document by name, a program by its permission
    // Web, ftp and mail addresses, www or dotted host names, documents and local-host file URLs
    // pass; desktop entries, programs by extension or permission, script and data URLs, smb shares
    // and file URLs naming another host do not.
    const struct {
        const char* target;
        bool allowed;
    } cases[] = {
        {"http://example.org/a.htm", true},
        {"HTTPS://example.org", true},
        {"ftp://ftp.example.org/file.txt", true},
        {"mailto:ann@example.org", true},
        {"www.example.com", true},
        {"welcome.company", true},
        {"report.pdf", true},
        {"Manual.PDF", true},  // missing: the opener says so
        {"tool.pdf", false},
        {"file:///usr/share/doc/readme.txt", true},
        {"file:///usr/share/applications/firefox.desktop", false},
        {"/usr/share/applications/firefox.desktop", false},
        {"setup.exe", false},
        {"install.sh.doc.sh", false},
        {"javascript:alert('x.com')", false},
        {"smb://server/share/paper.doc", false},
        {"data:text/html,<b>x.htm</b>", false},
        {"file://otherhost/share/a.doc", false},
        {"C:\\docs\\a.doc", true},  // a drive letter is no scheme
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Relative names are looked up under dir.path(), so tool.pdf is refused for its execute
        // bit, while the absent Manual.PDF passes on its extension.
        EXPECT_EQ(MayHandToDesktop(QString::fromUtf8(c.target), dir.path()), c.allowed);
    }
    // The refusal box quotes the target, carries the Warning icon and counts down ten seconds.
    const MessageBoxRequest box = LinkNotOpenedMessage("smb://server/x.doc");
    EXPECT_EQ(box.caption, "Link not opened");
    EXPECT_TRUE(box.text.startsWith("The link \"smb://server/x.doc\" was not opened."));
    EXPECT_EQ(box.kind, MessageKind::Warning);
    EXPECT_EQ(box.countdownSeconds, 10);
}

}  // namespace
}  // namespace quorvel
