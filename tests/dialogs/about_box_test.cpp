// The about box: its labels and places, the version text, the credits, the
// mail link, and centring on the main window.
#include "dialogs/FileVersion.h"
#include "support/ScriptedPrompter.h"
#include "dialogs/frmAbout.h"

#include "DialogTestSupport.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace quorvel {
namespace {

// FileVersionText joins the first three fields with dots and ends with one space; the fourth field
// never appears, so {1,1,6,42} and {1,1,6,0} both give "1.1.6 ".
TEST(FileVersionText, MajorMinorReleaseAndATrailingSpace)
{
    EXPECT_EQ(FileVersionText(FileVersion{1, 1, 6, 0}), QStringLiteral("1.1.6 "));
    EXPECT_EQ(FileVersionText(FileVersion{1, 1, 6, 42}), QStringLiteral("1.1.6 "));  // build not shown
    EXPECT_EQ(FileVersionText(FileVersion{65535, 0, 12, 1}), QStringLiteral("65535.0.12 "));
}

TEST(FileVersionText, TheBuildIsStampedWithTheProjectVersion)
{
    const FileVersion v = ReadFileVersion();
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 1);
    EXPECT_EQ(v.release, 6);
    EXPECT_EQ(v.build, 0);
    EXPECT_EQ(FileVersionText(), QStringLiteral("1.1.6 "));
}

TEST(AboutBox, ControlTable)
{
    TfrmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    // The rectangles below are compared with QWidget::geometry, which is relative to each
    // control's parent, so ProgramIcon's (8, 8) is inside Panel1.
    EXPECT_EQ(about.size(), QSize(312, 211));
    const struct {
        QWidget* control;
        QRect place;
    } places[] = {
        {about.Panel1, {8, 8, 296, 164}},   {about.ProgramIcon, {8, 8, 59, 57}},
        {about.Warranty, {15, 91, 266, 31}}, {about.Comments, {15, 130, 266, 28}},
        {about.Image1, {230, 8, 58, 57}},    {about.OKButton, {123, 178, 65, 26}},
        {about.Version, {98, 32, 100, 17}},
    };
    for (const auto& p : places)
        EXPECT_EQ(p.control->geometry(), p.place) << p.control->objectName().toStdString();
    // Only these labels' positions are fixed; their sizes follow their text and font.
    EXPECT_EQ(about.ProductName->pos(), QPoint(106, 11));
    EXPECT_EQ(about.Copyright->pos(), QPoint(83, 52));
    EXPECT_EQ(about.lblEmail->pos(), QPoint(58, 71));
    // The static_casts give the initializer list one element type, since the three controls have
    // different pointer types.
    for (QWidget* inPanel : {static_cast<QWidget*>(about.ProgramIcon), static_cast<QWidget*>(about.Image1),
                             static_cast<QWidget*>(about.Comments)})
        EXPECT_EQ(inPanel->parentWidget(), about.Panel1);
    EXPECT_EQ(about.OKButton->parentWidget(), &about);
    EXPECT_EQ(about.Panel1->frameShadow(), QFrame::Sunken);
}

TEST(AboutBox, LabelsAreFilledAtCreation)
{
    TfrmAbout about;
    EXPECT_EQ(about.ProductName->text(), QStringLiteral("Quorvel"));
    EXPECT_TRUE(about.ProductName->font().bold());
    EXPECT_EQ(about.ProductName->font().pointSize(), 10);
    // The label is "Version: " plus FileVersionText, trailing space included.
    EXPECT_EQ(about.Version->text(), QStringLiteral("Version: 1.1.6 "));
    EXPECT_TRUE(about.Version->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(about.Warranty->text(),
              QStringLiteral("This software is provided as is, without any warranties expressed or "
                             "implied. Source code available on request."));
    EXPECT_EQ(about.lblEmail->text(),
              QStringLiteral("email: ") + QString::fromLatin1(kAuthorMailAddress));
    EXPECT_TRUE(about.lblEmail->font().bold());
    EXPECT_TRUE(about.lblEmail->font().underline());
    EXPECT_EQ(about.lblEmail->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(about.ProgramIcon->toolTip(), QStringLiteral("Quorvel "));
    EXPECT_FALSE(about.ProgramIcon->pixmap().isNull());
    EXPECT_FALSE(about.Image1->pixmap().isNull());  // Qt's own logo, as Qt ships it
    EXPECT_TRUE(about.Image1->toolTip().contains(QStringLiteral("Qt")));
    EXPECT_TRUE(about.OKButton->isDefault());
}

TEST(AboutBox, CreditsNameTheRealBuild)
{
    const QString credits = CreditsText();
    const QStringList lines = credits.split(u'\n');
    // Exactly two lines split at '\n'; the two checks below pin the second line's indent to
    // exactly four spaces.
    ASSERT_EQ(lines.size(), 2);
    // The versions come from the Qt headers and sqlite3_libversion, so the credits follow the
    // actual build rather than fixed text.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Qt " QT_VERSION_STR)));
#if defined(__GNUC__) && !defined(__clang__)
    EXPECT_TRUE(lines[0].contains(QStringLiteral("GCC %1.").arg(__GNUC__)));
#endif
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("    ")));
    EXPECT_FALSE(lines[1].startsWith(QStringLiteral("     ")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion())));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Quorvel markup")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Qt Widgets")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("QTextBrowser")));
    TfrmAbout about;
    EXPECT_EQ(about.Comments->text(), credits);
}

TEST(AboutBox, MailLinkOpensAMessageAndLeavesTheBoxOpen)
{
    ScriptedPrompter prompter;
    // The one scripted open answer reports no associated program; the empty messages list
    // afterwards shows this is not turned into an error box.
    prompter.openAnswers.push_back(kOpenNoAssociation);  // no mail program: not reported
    ScopedPrompter scoped(prompter);
    QWidget main;
    main.setGeometry(300, 200, 760, 620);
    main.show();
    TfrmAbout about(&main);
    bool stillOpen = false, okFocused = false;
    QPoint centreOffset;
    // Runs while the box is modal: checks focus and centring, clicks the mail label and confirms
    // the box stays shown, then presses Return, which reaches the default OK button and lets
    // ShowAboutBox return.
    test::WhenModalShown([&](QWidget* modal) {
        okFocused = about.OKButton->hasFocus();
        centreOffset = modal->frameGeometry().center() - main.frameGeometry().center();
        QTest::mouseClick(about.lblEmail, Qt::LeftButton);
        stillOpen = about.isVisible();
        QTest::keyClick(modal, Qt::Key_Return);  // Enter presses OK
    });
    ShowAboutBox(about, main);
    EXPECT_TRUE(okFocused);
    EXPECT_TRUE(stillOpen);
    // Centring halves sizes, so a one-pixel difference from rounding is allowed.
    EXPECT_LE(std::abs(centreOffset.x()), 1);
    EXPECT_LE(std::abs(centreOffset.y()), 1);
    ASSERT_EQ(prompter.openedTargets.size(), 1u);
    EXPECT_EQ(prompter.openedTargets[0],
              QStringLiteral("mailto:") + QString::fromLatin1(kAuthorMailAddress));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(AboutBox, CentredRectOnAnOuterRectangle)
{
    // Left is 100 + (800 - 312) / 2 = 344; top is 100 + (600 - 211) / 2 = 294, the half pixel of
    // 389 / 2 dropped.
    EXPECT_EQ(CentredRect(QRect(100, 100, 800, 600), QSize(312, 211)), QRect(344, 294, 312, 211));
}

}  // namespace
}  // namespace quorvel
