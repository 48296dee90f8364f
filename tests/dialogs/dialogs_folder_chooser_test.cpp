// The folder chooser of the real prompter: an existing folder, a typed new
// folder created after the confirmation, a no that keeps the chooser open,
// and a typed folder that cannot be created, which is reported with its
// reason instead of passing for a cancel.
#include "DialogTestSupport.h"
#include "dialogs/FolderChooser.h"
#include "dialogs/QtPrompter.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::WhenModalShown;

class FolderChooserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // When the chooser opens: types `typed` and presses OK. When a
    // confirmation box follows, it is answered with `answer` (its text kept
    // in `question`); after a No the still open chooser is cancelled.
    void TypeAndConfirm(const QString& typed, std::optional<QMessageBox::StandardButton> answer)
    {
        WhenModalShown([this, typed, answer](QWidget* w) {
            auto* chooser = qobject_cast<TFolderChooser*>(w);
            ASSERT_NE(chooser, nullptr);
            startLine = chooser->txtFolder->text();
            chooser->txtFolder->setText(typed);
            if (answer) {
                WhenModalShown([this, chooser, answer](QWidget* b) {
                    auto* box = qobject_cast<QMessageBox*>(b);
                    ASSERT_NE(box, nullptr);
                    question = box->text();
                    box->button(*answer)->click();
                    if (*answer == QMessageBox::No) {
                        QTimer::singleShot(100, chooser, [this, chooser] {
                            stayedOpen = chooser->isVisible();
                            chooser->reject();
                        });
                    }
                });
            }
            chooser->accept();  // the OK button's slot
        });
    }

    FolderChoice Choose() { return prompter.chooseFolder(QStringLiteral("Select backup folder"), start()); }
    QString start() const { return root.filePath(QStringLiteral("backup")); }

    QTemporaryDir root;
    QtPrompter prompter;
    QString startLine;
    QString question;
    bool stayedOpen = false;
};

TEST_F(FolderChooserTest, AnExistingFolderIsChosenWithoutTrailingSeparator)
{
    ASSERT_TRUE(QDir(root.path()).mkdir("old"));
    TypeAndConfirm(root.filePath("old") + "/", std::nullopt);
    EXPECT_EQ(Choose(), FolderChoice::Chosen(root.filePath("old")));
    EXPECT_EQ(startLine, start());  // opens on the start folder, even a missing one
    EXPECT_TRUE(question.isEmpty());
}

TEST_F(FolderChooserTest, ATypedNewFolderIsCreatedWithItsParentsAfterYes)
{
    const QString folder = root.filePath("new/deeper");
    TypeAndConfirm(folder, QMessageBox::Yes);
    EXPECT_EQ(Choose(), FolderChoice::Chosen(folder));
    EXPECT_TRUE(question.contains(folder)) << question.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(FolderChooserTest, NoKeepsTheChooserOpenAndCreatesNothing)
{
    TypeAndConfirm(root.filePath("new"), QMessageBox::No);
    EXPECT_EQ(Choose(), FolderChoice::Cancelled());
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(QFileInfo::exists(root.filePath("new")));
}

TEST_F(FolderChooserTest, AFolderThatCannotBeCreatedIsReportedWithTheReason)
{
    // A plain file where a parent folder should be: no one, root included,
    // can create a folder below it.
    QFile plain(root.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString folder = root.filePath("plain/sub");
    TypeAndConfirm(folder, QMessageBox::Yes);
    const FolderChoice choice = Choose();
    EXPECT_EQ(choice.status, FolderChoice::Status::Failed);
    EXPECT_EQ(choice.folder, folder);
    EXPECT_EQ(choice.error, QString::fromStdString(std::make_error_code(std::errc::not_a_directory).message()));
}

TEST(CreateFolderWithParents, ReportsTheSystemsReason)
{
    QTemporaryDir root;
    EXPECT_EQ(CreateFolderWithParents(root.filePath("a/b/c")), QString());
    EXPECT_TRUE(QFileInfo(root.filePath("a/b/c")).isDir());
    EXPECT_EQ(CreateFolderWithParents(root.filePath("a/b/c")), QString());  // already there
    QFile plain(root.filePath("file"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(CreateFolderWithParents(root.filePath("file")).isEmpty());
    EXPECT_FALSE(CreateFolderWithParents(root.filePath("file/x")).isEmpty());
}

}  // namespace
}  // namespace quorvel
