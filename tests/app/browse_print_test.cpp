// Printing from the main window through the prompter the program installs:
// the print dialog is replaced by a stand-in that chooses a PDF file and a
// page range, everything after it runs as in the program.
#include "app/frmMain.h"
#include "dialogs/QtPrompter.h"
#include "support/WikiFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Text of a PDF file, through pdftotext (poppler-utils).
QString PdfText(const QString& file, int firstPage = 0, int lastPage = 0)
{
    QStringList args;
    if (firstPage > 0)
        args << "-f" << QString::number(firstPage) << "-l" << QString::number(lastPage);
    args << file << "-";
    QProcess process;
    process.start("pdftotext", args);
    if (!process.waitForFinished(30000))
        return QStringLiteral("<pdftotext did not run>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPageCount(const QString& file)
{
    QProcess process;
    process.start("pdfinfo", {file});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // pdfinfo prints a "Pages:" line; its number follows the six characters of the label, and -1
    // stands for no such line.
    for (const QString& line : info.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is built in SetUp, after the wiki and the installed prompter, which are
        // members declared earlier and so already exist.
        window = std::make_unique<TfrmMain>(wiki.folder());
        window->show();
        QApplication::processEvents();
    }

    // The next print "dialog" chooses `file` (empty: keeps what the printer
    // has) and, with from > 0, the range from..to; `accept` false cancels.
    void NextDialog(const QString& file, int from = 0, int to = 0, bool accept = true)
    {
        // The runner takes the dialog's place. It first records what the printer held when the
        // dialog opened, so each entry in `seen` shows what was remembered from the use before;
        // then it applies the choice given here.
        printer.setPrintDialogRunner([=, this](QPrinter& p, const PrintRange& range) {
            seen.push_back({p.outputFileName(), p.printRange(), p.fromPage(), p.toPage(),
                            range.maxPage});
            if (!file.isEmpty()) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(file);
            }
            if (from > 0) {
                p.setPrintRange(QPrinter::PageRange);
                p.setFromTo(from, to);
            } else {
                p.setPrintRange(QPrinter::AllPages);
            }
            // Returning false acts as cancelling the dialog, so nothing is printed.
            return accept;
        });
    }
    void Print() { window->Action(Command::Print)->trigger(); }
    QString Pdf(const char* name) const { return wiki.folder() + "/" + name; }

    // One entry for each time the dialog was opened: the printer's output file, range and from/to
    // pages, and the range's maxPage.
    struct Seen {
        QString file;
        QPrinter::PrintRange range;
        int from, to, maxPage;
    };

    test::WikiFile wiki{test::WikiFile::Start::Template};
    QtPrompter printer;
    ScopedPrompter installed{printer};
    std::unique_ptr<TfrmMain> window;
    std::vector<Seen> seen;
};

TEST_F(PrintTest, PrintsTheShownPagesWordsWithTwoCentimetreMarginsInGrey)
{
    bool handled = false;
    // Following the Sandbox link shows that page, and the window's snapshot then gives it wiki id
    // 2.
    window->NewHtmlOutputHotSpotClick("Sandbox", &handled);
    ASSERT_EQ(window->Snapshot().wikiId, "2");
    NextDialog(Pdf("page.pdf"));
    Print();
    ASSERT_TRUE(QFile::exists(Pdf("page.pdf")));
    const QString text = PdfText(Pdf("page.pdf"));
    EXPECT_TRUE(text.contains("This Sandbox is a place")) << text.toStdString();
    EXPECT_TRUE(text.contains("Preformatted text keeps its")) << text.toStdString();
    // Two centimetres, checked in millimetres to within a hundredth.
    const QMarginsF margins = printer.printer().pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), 20.0, 0.01);
    EXPECT_NEAR(margins.top(), 20.0, 0.01);
    EXPECT_NEAR(margins.right(), 20.0, 0.01);
    EXPECT_NEAR(margins.bottom(), 20.0, 0.01);
    EXPECT_EQ(printer.printer().colorMode(), QPrinter::GrayScale);
    // The printed document is named after the shown page's title.
    EXPECT_EQ(printer.printer().docName(), "Sandbox");
}

TEST_F(PrintTest, PrintsTheChosenPageRange)
{
    QString lines;
    // Three hundred paragraphs, each separated by a blank line, give a page that prints on more
    // than two sheets.
    for (int i = 1; i <= 300; ++i)
        lines += "line " + QString::number(i) + "\r\n\r\n";
    wiki.add(test::PageSeed("Long Page", lines).withId(50));
    window->RetrieveById(50);

    NextDialog(Pdf("all.pdf"));
    Print();
    const int pages = PdfPageCount(Pdf("all.pdf"));
    ASSERT_GT(pages, 2);
    EXPECT_TRUE(PdfText(Pdf("all.pdf")).contains("line 300"));

    NextDialog(Pdf("two.pdf"), 2, 2);
    Print();
    EXPECT_EQ(PdfPageCount(Pdf("two.pdf")), 1);
    const QString text = PdfText(Pdf("two.pdf"));
    EXPECT_FALSE(text.contains("line 1\n")) << text.toStdString();
    // Page two printed alone must hold the same text as page two of the full print.
    EXPECT_EQ(text.trimmed(), PdfText(Pdf("all.pdf"), 2, 2).trimmed());
}

TEST_F(PrintTest, TheDialogKeepsRangePrinterAndFileBetweenUses)
{
    NextDialog(Pdf("first.pdf"), 1, 1);
    Print();
    // The cancelled dialog still records what it was opened with: the file and range chosen the
    // time before.
    NextDialog(QString(), 0, 0, false);  // looks, then cancels
    Print();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].range, QPrinter::AllPages);
    EXPECT_EQ(seen[0].maxPage, 9999);
    EXPECT_EQ(seen[1].file, Pdf("first.pdf"));
    EXPECT_EQ(seen[1].range, QPrinter::PageRange);
    EXPECT_EQ(seen[1].from, 1);
    EXPECT_EQ(seen[1].to, 1);
    // The window keeps the chosen range in its PrintDialog state between prints.
    EXPECT_EQ(window->PrintDialog.fromPage, 1);
    EXPECT_TRUE(window->PrintDialog.rangeChosen);

    // Printing all pages afterwards is remembered as such.
    NextDialog(QString());
    Print();
    NextDialog(QString(), 0, 0, false);
    Print();
    ASSERT_EQ(seen.size(), 4u);
    // After a print of all pages, the next dialog opens with all pages; the earlier file is kept
    // because an empty choice leaves the printer's file as it was.
    EXPECT_EQ(seen[3].range, QPrinter::AllPages);
    EXPECT_EQ(seen[3].file, Pdf("first.pdf"));
}

TEST_F(PrintTest, WhileTheEditorIsShownItsMarkupIsPrinted)
{
    // While the editor is shown, printing takes its markup rather than the rendered page, as the
    // "**" around the name shows.
    window->memoRichEdit->show();  // as while editing
    NextDialog(Pdf("markup.pdf"));
    Print();
    EXPECT_TRUE(PdfText(Pdf("markup.pdf")).contains("Welcome to **Quorvel**"));
}

}  // namespace
}  // namespace quorvel
