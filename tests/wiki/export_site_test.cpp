// The wiki as a static web site: pages composed as the window composes
// them, every link and picture followed from disk, missing pages marked,
// file names safe and stable, and a failing disk reported with nothing
// half-written.
#include "ExportTestSupport.h"

#include "store/Database.h"
#include "store/Resources.h"
#include "wiki/PageDisplay.h"
#include "wiki/PageDocument.h"
#include "wiki/PageFileNames.h"
#include "wiki/SiteExport.h"
#include "wiki/SiteLinks.h"
#include "wiki/WhatsNewListing.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::FollowEveryLink;
using test::ReadBytes;
using test::WikiFile;

class SiteExportTest : public ::testing::Test {
protected:
    // A Database is opened per call and closed on return, so each export reads the file as it
    // stands.
    SiteExportReport exportSite(WikiFile& wiki)
    {
        Database db(wiki.path());
        return ExportSite(db, wiki.folder(), site.path());
    }
    QString sitePath(const QString& name) const { return QDir(site.path()).filePath(name); }
    QByteArray siteFile(const QString& name) const { return ReadBytes(sitePath(name)); }

    QTemporaryDir site;
};

// The template wiki exports 24 pages plus index.html and missing.html. Following every link from
// disk finds only the Sandbox's two absent documents broken. The logo is copied byte for byte from
// the program's resource.
TEST_F(SiteExportTest, TemplateWikiOpensFromDiskWithEveryLinkFound)
{
    WikiFile wiki(WikiFile::Start::Template);
    const SiteExportReport report = exportSite(wiki);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.pages, 24);

    const test::LinkCheck check = FollowEveryLink(site.path());
    EXPECT_EQ(check.files, 24 + 2);  // the pages, index.html and missing.html
    EXPECT_GT(check.followed, 60);
    // Only the two documents the Sandbox names, which are not beside the
    // wiki: dangling there as they are in the window.
    EXPECT_EQ(check.broken, (QStringList{"Sandbox.html: manual.pdf", "Sandbox.html: readme.txt"}));
    EXPECT_GT(check.missingMarked, 0);
    EXPECT_EQ(ReadBytes(sitePath("logo.jpg")), ResourceBytes(kLogoResourceName, kLogoResourceType));
}

// A page file is the window's composed document, with wiki links rewritten to point at page files.
TEST_F(SiteExportTest, APageIsTheDocumentTheWindowShowsWithLinksPointingAtFiles)
{
    WikiFile wiki;
    wiki.add(test::PageSeed("Home", "Welcome. See [[Topic Index]] and [[topic index|the same]].")
                 .withId(1));
    wiki.add(test::PageSeed("Topic Index", "Plain **text** without links.").withId(4));
    ASSERT_TRUE(exportSite(wiki).ok);

    // Without links the file is byte for byte the window's document.
    const PageSnapshot topic{"4", "Topic Index", "Plain **text** without links.", false, false};
    EXPECT_EQ(siteFile("Topic Index.html"), *ComposePageDocument(topic, {}));

    // With links only the targets differ: a link finds its page whatever
    // its capitals, as in the window.
    const PageSnapshot home{"1", "Home", "Welcome. See [[Topic Index]] and [[topic index|the same]].",
                            false, false};
    QByteArray expected = *ComposePageDocument(home, {});
    // The space in the file name is written as %20 in the href, and the lower-case link resolves
    // to the same file.
    expected.replace("href=\"Topic Index\"", "href=\"Topic%20Index.html\"");
    expected.replace("href=\"topic index\"", "href=\"Topic%20Index.html\"");
    EXPECT_EQ(siteFile("Home.html"), expected);
    EXPECT_TRUE(expected.contains("<H1>Home</H1><IMG SRC=\"logo.jpg\""));
}

// A link to a page that does not exist points at missing.html with the class "missing". The report
// lists it together with the page that links to it. An empty page is still a page with a file of
// its own, and an external link is left as written.
TEST_F(SiteExportTest, LinksToMissingPagesAreMarkedAndListed)
{
    WikiFile wiki;
    wiki.add(test::PageSeed("Home", "[[Nowhere]] and [[Empty Page]] and [[http://example.org|web]]")
                 .withId(1));
    wiki.add(test::PageSeed("Empty Page", "").withId(50));  // a page all the same, shown under its heading
    const SiteExportReport report = exportSite(wiki);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.pages, 2);
    const QByteArray empty = siteFile("Empty Page.html");
    EXPECT_TRUE(empty.contains("<h1>Empty Page</h1>")) << empty.toStdString();
    const QByteArray home = siteFile("Home.html");
    EXPECT_TRUE(home.contains("href=\"missing.html\" class=\"missing\""));
    EXPECT_EQ(home.count("class=\"missing\""), 1);
    // Either form of the space in the href is accepted.
    EXPECT_TRUE(home.contains("href=\"Empty%20Page.html\"") || home.contains("href=\"Empty Page.html\""));
    EXPECT_TRUE(home.contains("href=\"http://example.org\""));
    EXPECT_EQ(report.missingLinks, (QStringList{"Nowhere (linked from Home)"}));
    const QByteArray missing = siteFile("missing.html");
    EXPECT_TRUE(missing.contains("This page has not been written yet."));
    EXPECT_TRUE(missing.contains("<tt>Nowhere</tt>") || missing.contains("Nowhere"));
}

// The index lists 25 items: the 24 template pages plus the added News entry. What's New shows the
// log's entries and links each entry to its own file.
TEST_F(SiteExportTest, IndexListsEveryPageAndWhatsNewIsTheLog)
{
    WikiFile wiki(WikiFile::Start::Template);
    wiki.add(test::PageSeed("News$_1/17/2011", "The first entry of the log."));
    ASSERT_TRUE(exportSite(wiki).ok);
    const QByteArray index = siteFile("index.html");
    EXPECT_TRUE(index.contains("<title>=All Pages=\r\n</title>"));
    EXPECT_EQ(index.count("<li>"), 25);
    EXPECT_TRUE(index.contains("href=\"Sandbox.html\""));
    const QByteArray log = siteFile("What's New.html");
    EXPECT_TRUE(log.contains("<H1>What's New</H1>"));
    EXPECT_TRUE(log.contains("The first entry of the log."));
    // The $ in the title appears as %24 and the slashes become underscores. A ~ and hash then
    // follow, because the cleaned name differs from the title.
    EXPECT_TRUE(log.contains("href=\"News%24_1_17_2011~")) << log.toStdString();  // the entry's own file
    EXPECT_EQ(FollowEveryLink(site.path()).broken.size(), 2);  // the template's two documents
}

// A picture beside the wiki keeps its relative path in the site, and one from elsewhere is copied
// under files/. A missing picture is reported and stays broken. A remote picture is left as its
// URL.
TEST_F(SiteExportTest, PicturesBesideTheWikiAndElsewhereAreCopied)
{
    QTemporaryDir elsewhere;
    WikiFile wiki;
    test::WriteBytes(QDir(wiki.folder()).filePath("pics/cat.png"), "cat picture");
    test::WriteBytes(QDir(elsewhere.path()).filePath("dog.png"), "dog picture");
    wiki.add(test::PageSeed("Home", "{{pics/cat.png|a cat}} {{" +
                                        QDir(elsewhere.path()).filePath("dog.png") +
                                        "}} {{gone.png}} {{http://example.org/x.png}}")
                 .withId(1));
    const SiteExportReport report = exportSite(wiki);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.files, 3);  // logo, cat, dog
    EXPECT_EQ(ReadBytes(sitePath("pics/cat.png")), "cat picture");
    EXPECT_EQ(report.missingFiles, QStringList{"Home: gone.png"});
    const test::LinkCheck check = FollowEveryLink(site.path());
    EXPECT_EQ(check.broken, QStringList{"Home.html: gone.png"});
    const QByteArray home = siteFile("Home.html");
    EXPECT_TRUE(home.contains("src=\"files/"));
    EXPECT_TRUE(home.contains("src=\"http://example.org/x.png\""));
}

// Notes and NOTES differ only in case, a/b and a_b clean to the same stem, and Index would collide
// with the site's index.html. With the index and missing pages that makes 8 files, and no two may
// be equal once case-folded.
TEST_F(SiteExportTest, TitlesThatClashOnAFileSystemGetFilesOfTheirOwn)
{
    WikiFile wiki;
    wiki.add(test::PageSeed("Home", "[[Notes]] [[NOTES]] [[a/b]] [[a_b]] [[Index]]").withId(1));
    wiki.add(test::PageSeed("Notes", "lower"));
    wiki.add(test::PageSeed("NOTES", "upper"));
    wiki.add(test::PageSeed("a/b", "slash"));
    wiki.add(test::PageSeed("a_b", "underscore"));
    wiki.add(test::PageSeed("Index", "a page called Index"));
    ASSERT_TRUE(exportSite(wiki).ok);
    const QStringList files = QDir(site.path()).entryList({"*.html"}, QDir::Files);
    EXPECT_EQ(files.size(), 6 + 2);
    QStringList folded;
    for (const QString& file : files)
        folded << file.toCaseFolded();
    folded.removeDuplicates();
    EXPECT_EQ(folded.size(), files.size()) << files.join(", ").toStdString();
    // "index.html" stays the site's own list.
    EXPECT_TRUE(siteFile("index.html").contains("All Pages"));
    // Links to NOTES find "Notes", the first page of that title, as the
    // window's lookup does.
    const QByteArray home = siteFile("Home.html");
    // Both [[Notes]] and [[NOTES]] reach the file named by title, ~, and the title's hash.
    EXPECT_EQ(home.count("href=\"" + RelativeHref("Notes~" + TitleHashText("Notes") + ".html") + "\""), 2);
    EXPECT_TRUE(FollowEveryLink(site.path()).broken.isEmpty());
}

// Characters file systems forbid become underscores, and so do a leading dot, a trailing dot and a
// trailing blank. Reserved device names such as CON and com1 get a leading underscore even with an
// extension, while Console does not. Empty text becomes "_", non-ASCII is kept, and stems are cut
// to 120 characters.
TEST(PageFileNameRules, NamesAreSafeOnEveryFileSystem)
{
    const struct {
        const char* title;
        const char* stem;
    } cases[] = {
        {"Meeting Notes", "Meeting Notes"},
        {"What's New", "What's New"},
        {"a/b\\c:d*e?f\"g<h>i|j%k", "a_b_c_d_e_f_g_h_i_j_k"},
        {"tab\there", "tab_here"},
        {".hidden", "_hidden"},
        {"ends with dot.", "ends with dot_"},
        {"ends with blank ", "ends with blank_"},
        {"CON", "_CON"},
        {"com1.txt", "_com1.txt"},
        {"Console", "Console"},
        {"", "_"},
        {"Ünïcödé ok", "Ünïcödé ok"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanFileStem(QString::fromUtf8(c.title)), QString::fromUtf8(c.stem)) << c.title;
    EXPECT_EQ(CleanFileStem(QString(300, u'x')).size(), 120);
}

// A stem depends only on the title and its case twins, not on the other titles or their order.
// Beta stays plain; Alpha and alpha are told apart even after case folding; x/y gets a ~ suffix
// that differs from x_y's plain stem. A name reserved through the second argument, here index,
// forces the suffix on INDEX.
TEST(PageFileNameRules, ANameDependsOnTheTitleAndItsCaseTwinsOnly)
{
    const PageFileNames few({"Alpha", "alpha", "Beta", "x/y"});
    const PageFileNames many({"Zeta", "x/y", "Beta", "alpha", "Gamma", "Alpha"});
    for (const char* title : {"Alpha", "alpha", "Beta", "x/y"})
        EXPECT_EQ(few.stem(title), many.stem(title)) << title;
    EXPECT_EQ(few.stem("Beta"), "Beta");
    EXPECT_NE(few.stem("Alpha").toCaseFolded(), few.stem("alpha").toCaseFolded());
    EXPECT_TRUE(few.stem("x/y").startsWith("x_y~"));
    EXPECT_NE(few.stem("x/y"), PageFileNames({"x_y"}).stem("x_y"));
    EXPECT_TRUE(PageFileNames({"index"}, {"index"}).stem("INDEX").startsWith("INDEX~"));
}

// With the 24 template pages the wiki holds 1024 pages, and the callback is called twice more than
// there are pages. Each call has done no greater than total, and returning true lets the export go
// on.
TEST_F(SiteExportTest, GeneratedThousandPageWikiHasNoBrokenLink)
{
    WikiFile wiki(WikiFile::Start::Template);
    test::AddGeneratedPages(wiki, 1000);
    int calls = 0;
    Database db(wiki.path());
    const SiteExportReport report = ExportSite(db, wiki.folder(), site.path(), [&](int done, int total) {
        ++calls;
        EXPECT_LE(done, total);
        return true;
    });
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.pages, 1024);
    EXPECT_EQ(calls, 1024 + 2);
    const test::LinkCheck check = FollowEveryLink(site.path());
    EXPECT_EQ(check.files, 1026);
    EXPECT_GE(check.followed, 3000);
    EXPECT_EQ(check.broken.size(), 2);  // the template's two documents
    // Pages 1001 to 1003 do not exist: the last three pages link to them.
    EXPECT_EQ(report.missingLinks.filter("Page 100").size(), 3);
}

TEST_F(SiteExportTest, CancellingStopsAfterTheCurrentPage)
{
    WikiFile wiki(WikiFile::Start::Template);
    Database db(wiki.path());
    // The callback returns true for done 1 to 4 and false at 5, so five page files are written. No
    // index or missing page follows.
    const SiteExportReport report =
        ExportSite(db, wiki.folder(), site.path(), [](int done, int) { return done < 5; });
    EXPECT_TRUE(report.cancelled);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.pages, 5);
    EXPECT_EQ(QDir(site.path()).entryList({"*.html"}, QDir::Files).size(), 5);
    EXPECT_TRUE(SiteExportSummary(report, site.path()).startsWith("Export cancelled after 5 pages"));
}

// A file where the site folder should go gives an error saying so, and the file's bytes are left
// as they were.
TEST_F(SiteExportTest, AFileInTheWayOfTheFolderIsAClearError)
{
    WikiFile wiki(WikiFile::Start::Template);
    const QString blocked = sitePath("blocked");
    test::WriteBytes(blocked, "not a folder");
    Database db(wiki.path());
    const SiteExportReport report = ExportSite(db, wiki.folder(), blocked);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains("a file of that name is in the way")) << report.error.toStdString();
    EXPECT_EQ(ReadBytes(blocked), "not a folder");
}

TEST_F(SiteExportTest, AFullDiskStopsTheExportWithEveryWrittenFileWhole)
{
    // Mounting needs root, so without it the test is skipped rather than failed.
    test::SmallDisk disk(64);
    if (!disk.ok())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    WikiFile wiki(WikiFile::Start::Template);
    test::AddGeneratedPages(wiki, 200);
    Database db(wiki.path());
    const SiteExportReport report = ExportSite(db, wiki.folder(), disk.path());
    ASSERT_FALSE(report.ok);
    EXPECT_TRUE(report.error.startsWith("Cannot write")) << report.error.toStdString();
    EXPECT_TRUE(report.error.contains("No space left on device")) << report.error.toStdString();
    const QStringList files = QDir(disk.path()).entryList({"*.html"}, QDir::Files);
    EXPECT_GT(files.size(), 0);
    // Every page file that was written ends with its closing tags, so the export stopped between
    // files rather than inside one.
    for (const QString& file : files)
        EXPECT_TRUE(ReadBytes(QDir(disk.path()).filePath(file)).endsWith("</body></html>")) << file.toStdString();
    EXPECT_TRUE(SiteExportSummary(report, disk.path()).startsWith("The export stopped: Cannot write"));
}

}  // namespace
}  // namespace quorvel
