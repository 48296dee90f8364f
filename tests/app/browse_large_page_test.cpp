// A large page shows its first screen at once and is read in whole on
// another thread: the whole document and what is drawn equal what reading
// it in at once gives, and nothing the user does meanwhile is lost.
#include "app/PageViewer.h"
#include "app/ViewerHtml.h"
#include "Corpus.h"
#include "markup/MarkupEngine.h"
#include "wiki/MarkupConversion.h"
#include "wiki/PageDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace quorvel::markup;

namespace quorvel {
namespace {

// A whole page document for `creole`, as the window composes it.
QByteArray PageDocumentFor(const std::string& creole)
{
    QByteArray body;
    EXPECT_EQ(ConvertMarkup(QByteArray::fromStdString(creole), HtmlOutputFormat(), body), MarkupOk);
    return BuildPageDocument(HeadingLine(QStringLiteral("Large Page")), QStringLiteral("42"), body);
}

// Nested lists between paragraphs, the page that once froze the window.
std::string NestedListPage(int lists)
{
    std::string text;
    for (int n = 1; n <= lists; ++n) {
        const std::string i = std::to_string(n);
        text += "Paragraph " + i + " with **bold** and //italic// text and a [[Link " + i + "]].\r\n\r\n";
        text += "* first " + i + "\r\n** nested " + i + "\r\n*** deeper " + i + "\r\n** back " + i +
                "\r\n* last " + i + "\r\n** under the last " + i + "\r\n\r\n";
    }
    return text;
}

class LargePageTest : public ::testing::Test {
protected:
    LargePageTest()
    {
        for (PageViewer* viewer : {&viewer, &atOnce}) {
            viewer->resize(640, 480);
            viewer->show();
        }
        atOnce.SetFirstScreenChars(1 << 30);  // never a first screen: read in at once
    }

    // Lets the event loop run until no import thread is left and its
    // result, if any, has been shown.
    void SettleImports(PageViewer& which)
    {
        QElapsedTimer clock;
        clock.start();
        while ((which.HasImportsRunning() || which.IsLoading()) && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::processEvents();
        ASSERT_FALSE(which.HasImportsRunning());
    }

    // What the viewport shows, the document laid out to its end first (the
    // layout runs ahead of the screen in steps otherwise) and the scroll
    // bars told its size. The event loop runs only once no import is left
    // to report.
    static QImage Drawn(PageViewer& which)
    {
        QTextDocument* document = which.document();
        document->documentLayout()->blockBoundingRect(document->lastBlock());
        if (!which.IsLoading())
            QApplication::processEvents();
        which.viewport()->repaint();
        return which.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    PageViewer viewer;
    PageViewer atOnce;
};

TEST_F(LargePageTest, TheWholePageReadInEqualsThePageReadInAtOnce)
{
    const struct {
        const char* name;
        std::string creole;
    } pages[] = {
        {"realistic corpus", GenerateRealisticCorpus(200 * 1024, 7).creole},
        {"nested lists", NestedListPage(600)},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        const QByteArray html = PageDocumentFor(page.creole);
        atOnce.LoadFromBuffer(html);
        EXPECT_FALSE(atOnce.IsLoading());

        viewer.LoadFromBuffer(html);
        ASSERT_TRUE(viewer.IsLoading());
        const int firstScreenLength = viewer.document()->characterCount();
        EXPECT_LT(firstScreenLength, atOnce.document()->characterCount() / 4);
        const QImage firstScreen = Drawn(viewer);

        SettleImports(viewer);
        EXPECT_FALSE(viewer.IsLoading());
        EXPECT_TRUE(viewer.document()->toHtml() == atOnce.document()->toHtml())
            << "the documents' formats differ";
        EXPECT_TRUE(viewer.document()->toPlainText() == atOnce.document()->toPlainText())
            << "the documents' texts differ";
        // Nothing on screen moves when the rest arrives; a wide block further
        // down may bring a horizontal scroll bar, which covers the bottom.
        const QImage whole = Drawn(viewer);
        EXPECT_TRUE(whole == firstScreen.copy(whole.rect()));
        EXPECT_TRUE(Drawn(viewer) == Drawn(atOnce));
        viewer.verticalScrollBar()->setValue(viewer.verticalScrollBar()->maximum());
        atOnce.verticalScrollBar()->setValue(atOnce.verticalScrollBar()->maximum());
        EXPECT_EQ(viewer.verticalScrollBar()->maximum(), atOnce.verticalScrollBar()->maximum());
        EXPECT_TRUE(Drawn(viewer) == Drawn(atOnce));
    }
}

TEST_F(LargePageTest, ALongPagesLinksAreCheckedBehindItsFirstScreenAndMarkedAsAtOnce)
{
    // Every third link of the page leads nowhere.
    const auto missing = [](const QString& href) {
        return href.startsWith(QStringLiteral("Link ")) && href.mid(5).toInt() % 3 == 0;
    };
    std::atomic<int> askedHere{0};
    std::atomic<int> askedBehind{0};
    std::atomic<bool> behindOnThisThread{false};
    QThread* const thisThread = QThread::currentThread();
    const PageViewer::LinkCheck checkHere = [&](const QString& href) {
        ++askedHere;
        return missing(href);
    };
    const PageViewer::LinkCheckMaker makeBehind = [&]() -> PageViewer::LinkCheck {
        if (QThread::currentThread() == thisThread)
            behindOnThisThread = true;
        return [&](const QString& href) {
            ++askedBehind;
            return missing(href);
        };
    };
    const QByteArray html = PageDocumentFor(NestedListPage(600));
    atOnce.LoadFromBuffer(html, missing);

    viewer.LoadFromBuffer(html, checkHere, makeBehind);
    ASSERT_TRUE(viewer.IsLoading());
    // Only the first screen's links were looked up before it was shown.
    EXPECT_GT(askedHere.load(), 0);
    EXPECT_LT(askedHere.load(), 600 / 4);
    EXPECT_EQ(askedBehind.load(), 0);
    const QImage firstScreen = Drawn(viewer);
    EXPECT_TRUE(firstScreen == Drawn(atOnce).copy(firstScreen.rect()));

    SettleImports(viewer);
    EXPECT_FALSE(behindOnThisThread.load());
    EXPECT_EQ(askedBehind.load(), 600);
    EXPECT_TRUE(viewer.document()->toHtml() == atOnce.document()->toHtml())
        << "the documents' formats differ";
    // The links past the first screen are marked too, and only the missing.
    const auto linkFormat = [&](const char* text) {
        return viewer.document()->find(QString::fromLatin1(text)).charFormat();
    };
    EXPECT_EQ(linkFormat("Link 300").foreground().color(), QColor(kMissingLinkColour));
    EXPECT_TRUE(linkFormat("Link 300").toolTip().contains(QStringLiteral("does not exist yet")));
    EXPECT_NE(linkFormat("Link 301").foreground().color(), QColor(kMissingLinkColour));
    EXPECT_TRUE(Drawn(viewer) == Drawn(atOnce));
}

TEST_F(LargePageTest, APageOfAFewScreensIsReadInAtOnce)
{
    viewer.SetFirstScreenChars(10000);
    const QByteArray fewScreens = PageDocumentFor(NestedListPage(80));
    const QByteArray manyScreens = PageDocumentFor(NestedListPage(200));
    ASSERT_GT(fewScreens.size(), 2 * 10000);
    ASSERT_LT(fewScreens.size(), 4 * 10000);
    ASSERT_GT(manyScreens.size(), 4 * 10000);
    viewer.LoadFromBuffer(fewScreens);
    EXPECT_FALSE(viewer.IsLoading());
    EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("under the last 80")));
    viewer.LoadFromBuffer(manyScreens);
    EXPECT_TRUE(viewer.IsLoading());
}

TEST_F(LargePageTest, APageOpenedWhileAnotherIsReadInStays)
{
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
    ASSERT_TRUE(viewer.IsLoading());
    viewer.LoadFromBuffer("<html><body><p>the next page</p></body></html>");
    EXPECT_FALSE(viewer.IsLoading());
    SettleImports(viewer);
    EXPECT_EQ(viewer.toPlainText(), QStringLiteral("the next page"));

    // A large page after a large page: the later one is shown.
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(700)));
    SettleImports(viewer);
    EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("under the last 700")));
}

TEST_F(LargePageTest, FindSearchesTheWholePageWhileItIsReadIn)
{
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
    ASSERT_TRUE(viewer.IsLoading());
    ASSERT_FALSE(viewer.toPlainText().contains(QStringLiteral("deeper 599")));
    EXPECT_TRUE(viewer.FindForward(QStringLiteral("deeper 599")));
    EXPECT_EQ(viewer.SelectedText(), QStringLiteral("deeper 599"));
    EXPECT_FALSE(viewer.IsLoading());
}

TEST_F(LargePageTest, ALinkElsewhereDoesNotWaitForThePageButAnInPageOneDoes)
{
    std::vector<bool> loadingWhenClicked;
    QObject::connect(&viewer, &PageViewer::HotSpotClick, &viewer,
                     [&](const QString&, bool*) { loadingWhenClicked.push_back(viewer.IsLoading()); });
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
    ASSERT_TRUE(viewer.IsLoading());
    emit viewer.anchorClicked(QUrl(QStringLiteral("Other Page")));
    EXPECT_TRUE(viewer.IsLoading());  // the window would open the other page now
    emit viewer.anchorClicked(QUrl(QStringLiteral("#nowhere")));
    EXPECT_FALSE(viewer.IsLoading());  // an anchor may lie past the first screen
    EXPECT_EQ(loadingWhenClicked, (std::vector<bool>{true, true}));
}

TEST_F(LargePageTest, TheFirstMatchOfTheSearchBoxDoesNotHoldUpTheFirstScreen)
{
    // A match on the first screen is selected at once.
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
    ASSERT_TRUE(viewer.IsLoading());
    viewer.FindFirstOnceLoaded(QStringLiteral("NESTED 3"));
    EXPECT_TRUE(viewer.IsLoading());
    EXPECT_EQ(viewer.SelectedText(), QStringLiteral("nested 3"));
    SettleImports(viewer);
    EXPECT_EQ(viewer.SelectedText(), QStringLiteral("nested 3"));

    // One further down waits for the whole page.
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
    ASSERT_TRUE(viewer.IsLoading());
    viewer.FindFirstOnceLoaded(QStringLiteral("deeper 599"));
    EXPECT_TRUE(viewer.IsLoading());
    EXPECT_TRUE(viewer.SelectedText().isEmpty());
    SettleImports(viewer);
    EXPECT_EQ(viewer.SelectedText(), QStringLiteral("deeper 599"));

    // Another page opened meanwhile drops the waiting find.
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
    viewer.FindFirstOnceLoaded(QStringLiteral("deeper 599"));
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(700)));
    SettleImports(viewer);
    EXPECT_TRUE(viewer.SelectedText().isEmpty());
}

TEST_F(LargePageTest, SelectAllAndEndTakeTheWholePage)
{
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_End}) {
        viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
        ASSERT_TRUE(viewer.IsLoading());
        QTest::keyClick(&viewer, key, key == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_FALSE(viewer.IsLoading()) << key;
        EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("under the last 600")));
    }
    EXPECT_TRUE(viewer.SelectedText().isEmpty());  // End moved no selection in
    QTest::keyClick(&viewer, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(viewer.SelectedText().trimmed().endsWith(QStringLiteral("under the last 600")));
}

TEST_F(LargePageTest, EndShowsTheLastLineOfTheWholePage)
{
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(3000)));
    ASSERT_TRUE(viewer.IsLoading());
    QTest::keyClick(&viewer, Qt::Key_End);
    QTextCursor end(viewer.document());
    end.movePosition(QTextCursor::End);
    EXPECT_TRUE(viewer.viewport()->rect().contains(viewer.cursorRect(end).center()));
    EXPECT_EQ(viewer.verticalScrollBar()->value(), viewer.verticalScrollBar()->maximum());
}

TEST_F(LargePageTest, ScrollPositionAndSelectionStayWhenTheWholePageArrives)
{
    viewer.LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
    ASSERT_TRUE(viewer.IsLoading());
    viewer.verticalScrollBar()->setValue(120);
    const int scrolled = viewer.verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    QTextCursor selection = viewer.document()->find(QStringLiteral("nested 3"));
    ASSERT_FALSE(selection.isNull());
    viewer.setTextCursor(selection);
    const QImage before = Drawn(viewer);

    SettleImports(viewer);
    EXPECT_EQ(viewer.verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(viewer.SelectedText(), QStringLiteral("nested 3"));
    EXPECT_TRUE(Drawn(viewer) == before);
}

TEST_F(LargePageTest, AViewerClosedWhileAPageIsReadInEndsCleanly)
{
    auto closing = std::make_unique<PageViewer>();
    closing->resize(640, 480);
    closing->show();
    closing->LoadFromBuffer(PageDocumentFor(NestedListPage(600)));
    ASSERT_TRUE(closing->IsLoading());
    closing.reset();
    QApplication::processEvents();  // the import's report must find nobody (no crash)
}

}  // namespace
}  // namespace quorvel
