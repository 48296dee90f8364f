// The wiki folder rule: which folder is chosen, and preparing it.
#include "store/WikiFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Writability predicates passed to ChooseWikiFolder, so the rule is tested without touching the
// file system.
bool Writable(const QString&) { return true; }
bool Unwritable(const QString&) { return false; }

// Every case starts from these values and overwrites only the explicit folder, XDG_DATA_HOME and
// home, so executableFolder and currentFolder stay as set here.
WikiFolderInputs Inputs()
{
    WikiFolderInputs in;
    in.executableFolder = QStringLiteral("/opt/portable/quorvel");
    in.xdgDataHome = QStringLiteral("/home/ann/data");
    in.home = QStringLiteral("/home/ann");
    in.currentFolder = QStringLiteral("/home/ann/work");
    return in;
}

TEST(ChooseWikiFolder, TheRuleInItsOrder)
{
    const struct {
        const char* what;
        QString explicitFolder, xdgDataHome, home;
        bool executableWritable;
        QString expected;
    } cases[] = {
        {"writable executable folder", {}, "/home/ann/data", "/home/ann", true,
         "/opt/portable/quorvel"},
        {"unwritable: XDG_DATA_HOME", {}, "/home/ann/data", "/home/ann", false,
         "/home/ann/data/quorvel"},
        {"unwritable, no XDG_DATA_HOME: ~/.local/share", {}, {}, "/home/ann", false,
         "/home/ann/.local/share/quorvel"},
        {"relative XDG_DATA_HOME is ignored", {}, "data", "/home/ann", false,
         "/home/ann/.local/share/quorvel"},
        {"nothing to go by", {}, {}, {}, false, {}},
        {"explicit absolute folder wins", "/srv/wiki/", "/home/ann/data", "/home/ann", true,
         "/srv/wiki"},
        {"explicit relative folder", "notes/../wiki", {}, {}, false, "/home/ann/work/wiki"},
    };
    // The expected order: an explicit folder wins, is made absolute against currentFolder with
    // ".." resolved and the trailing slash dropped; otherwise a writable executable folder;
    // otherwise an absolute XDG_DATA_HOME plus "quorvel"; else home plus ".local/share/quorvel";
    // with none of these, an empty string.
    for (const auto& c : cases) {
        WikiFolderInputs in = Inputs();
        in.explicitFolder = c.explicitFolder;
        in.xdgDataHome = c.xdgDataHome;
        in.home = c.home;
        EXPECT_EQ(ChooseWikiFolder(in, c.executableWritable ? Writable : Unwritable), c.expected)
            << c.what;
    }
}

TEST(ChooseWikiFolder, InstalledProgramFolderIsNeverTheWikiFolder)
{
    // Root may write to /usr/bin, yet an installed program keeps its wiki
    // in the user's data folder.
    WikiFolderInputs in = Inputs();
    // Even with Writable, each system folder, with or without a trailing slash, falls through to
    // XDG_DATA_HOME; a subfolder of /usr/bin is not treated as one.
    for (const char* folder : {"/usr/bin", "/usr/local/bin/", "/bin"}) {
        in.executableFolder = QString::fromLatin1(folder);
        EXPECT_EQ(ChooseWikiFolder(in, Writable), QStringLiteral("/home/ann/data/quorvel")) << folder;
    }
    EXPECT_TRUE(IsSystemProgramFolder(QStringLiteral("/usr/bin")));
    EXPECT_FALSE(IsSystemProgramFolder(QStringLiteral("/usr/bin/quorvel-portable")));
}

TEST(PrepareWikiFolder, CreatesMissingFoldersAndWritesNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The space and the two missing levels check that every parent is created; the result carries
    // a trailing slash while the folder itself stays empty.
    const QString folder = dir.filePath(QStringLiteral("a b/quorvel"));
    const WikiFolderResult result = PrepareWikiFolder(folder);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.folder, folder + u'/');
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(PrepareWikiFolder(folder).ok());  // an existing folder is fine
}

TEST(PrepareWikiFolder, UnusableFolderNamesItAndTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A path below a plain file cannot be created; the error must quote the path and give the
    // system's reason, and the folder field stays empty.
    const QString underAFile = dir.filePath(QStringLiteral("plain-file/wiki"));
    const WikiFolderResult result = PrepareWikiFolder(underAFile);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.folder.isEmpty());
    EXPECT_TRUE(result.error.contains(QStringLiteral("\"") + underAFile + QStringLiteral("\"")))
        << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(QStringLiteral("Not a directory"))) << result.error.toStdString();

    // Naming the plain file itself as the folder also fails, and the message names that file.
    const WikiFolderResult onAFile = PrepareWikiFolder(file.fileName());
    ASSERT_FALSE(onAFile.ok());
    EXPECT_TRUE(onAFile.error.contains(file.fileName())) << onAFile.error.toStdString();
}

}  // namespace
}  // namespace quorvel
