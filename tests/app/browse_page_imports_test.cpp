// The large pages read in behind their first screen: only the page shown
// reports when it is read in, abandoned ones are left to end.
#include "app/PageImports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

QString PageOf(const QString& word, int paragraphs)
{
    // Each paragraph is "<word> <i>", so finding "<word> <paragraphs-1>" shows that the whole page
    // was read in.
    QString html = QStringLiteral("<html><body>");
    for (int i = 0; i < paragraphs; ++i)
        html += QStringLiteral("<p>%1 %2</p>").arg(word).arg(i);
    return html + QStringLiteral("</body></html>");
}

class PageImportsTest : public ::testing::Test {
protected:
    // Runs the event loop until `done` holds (or a minute has passed).
    template <typename Condition>
    void RunUntil(Condition done)
    {
        // The loop polls events in slices of up to 10 ms. The final processEvents delivers
        // anything posted once the condition held, so an extra report would still be counted.
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::processEvents();
    }

    // The receiver is the context object for the report callback; `imports` is declared last, so
    // it is destroyed first.
    QObject receiver;
    DocumentDefaults defaults;
    PageImports imports;
};

TEST_F(PageImportsTest, ThePageShownReportsOnceAndGivesItsWholeDocument)
{
    int reports = 0;
    imports.Start(PageOf(QStringLiteral("whole"), 2000), defaults, &receiver, [&reports] { ++reports; });
    EXPECT_TRUE(imports.IsLoading());
    RunUntil([&] { return reports > 0; });
    EXPECT_EQ(reports, 1);
    // The import counts as loading until its document is taken, not merely until it has been read.
    EXPECT_TRUE(imports.IsLoading());  // until taken
    const std::unique_ptr<QTextDocument> whole = imports.Take();
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->toPlainText().contains(QStringLiteral("whole 1999")));
    EXPECT_FALSE(imports.IsLoading());
    // Take hands the document over once, and a second Take gets nothing.
    EXPECT_FALSE(imports.Take());
}

TEST_F(PageImportsTest, AnAbandonedPageNeverReportsAndItsThreadEnds)
{
    int firstReports = 0;
    int secondReports = 0;
    // With 4000 paragraphs the first page is still being read when the second Start abandons it.
    imports.Start(PageOf(QStringLiteral("first"), 4000), defaults, &receiver,
                  [&firstReports] { ++firstReports; });
    imports.Start(PageOf(QStringLiteral("second"), 50), defaults, &receiver,
                  [&secondReports] { ++secondReports; });
    // Waiting until no thread runs gives the abandoned import time to finish, so its silence is
    // checked after it ends and not merely before.
    RunUntil([&] { return secondReports > 0 && !imports.AnyRunning(); });
    EXPECT_EQ(firstReports, 0);
    EXPECT_EQ(secondReports, 1);
    EXPECT_FALSE(imports.AnyRunning());
    EXPECT_TRUE(imports.Take()->toPlainText().contains(QStringLiteral("second 49")));
}

TEST_F(PageImportsTest, AbandoningLeavesNothingToTake)
{
    int reports = 0;
    imports.Start(PageOf(QStringLiteral("gone"), 500), defaults, &receiver, [&reports] { ++reports; });
    // Abandoning right after Start leaves nothing loading and nothing to take at once, although
    // its thread may still be running.
    imports.Abandon();
    EXPECT_FALSE(imports.IsLoading());
    EXPECT_FALSE(imports.Take());
    RunUntil([&] { return !imports.AnyRunning(); });
    EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace quorvel
