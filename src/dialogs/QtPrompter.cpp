/*
 * Implements the Prompter on Qt dialogs, with each call forwarded to the run-function of the
 * matching dialog. The object keeps state between calls: the length of a countdown second, an
 * optional replacement print dialog, and a printer created on first use whose chosen settings
 * persist. The folder chooser asks its creation question through showMessage. openTarget sends web
 * addresses to the desktop opener, and sends local files there only after checking that the file
 * exists and can be read.
 */
#include "dialogs/QtPrompter.h"

#include "dialogs/DesktopOpener.h"
#include "dialogs/DocumentPrinting.h"
#include "dialogs/FolderChooser.h"
#include "dialogs/InputDialog.h"
#include "dialogs/MessageBox.h"
#include "dialogs/ProgressDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace quorvel {

namespace {

bool RunPrintDialog(QPrinter& printer, const PrintRange& range)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(range.minPage, range.maxPage);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

QtPrompter::QtPrompter() = default;
QtPrompter::~QtPrompter() = default;

QPrinter& QtPrompter::printer()
{
    // Created on first use only, so later prints reuse the printer, output file and options chosen
    // the last time.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

MessageButton QtPrompter::showMessage(const MessageBoxRequest& box)
{
    return RunMessageBox(box, countdownSecond_);
}

bool QtPrompter::inputBox(const QString& caption, const QString& prompt, QString& value,
                          int maxLength)
{
    return RunInputBox(caption, prompt, value, maxLength);
}

bool QtPrompter::inputBoxWithCompletions(const QString& caption, const QString& prompt, QString& value,
                                         int maxLength, const InputCompletions& complete)
{
    return RunInputBox(caption, prompt, value, maxLength, complete);
}

FolderChoice QtPrompter::chooseFolder(const QString& caption, const QString& startFolder)
{
    // The confirmation reuses showMessage as a Yes/No box under the chooser's caption; only Yes
    // allows the folder to be created.
    return RunFolderChooser(caption, startFolder, [this, &caption](const QString& folder) {
        MessageBoxRequest confirm;
        confirm.caption = caption;
        confirm.text = QStringLiteral("The folder \"%1\" does not exist.\r\n\r\nCreate it?")
                           .arg(QDir::toNativeSeparators(folder));
        confirm.kind = MessageKind::Confirmation;
        confirm.buttons = MessageButtons::YesNo;
        return showMessage(confirm) == MessageButton::Yes;
    });
}

bool QtPrompter::print(const PrintRequest& request)
{
    if (!request.document)
        return false;
    PrintRange fallback;
    // Without a caller's range a local default is used, so the user's choice is dropped when the
    // call returns; with one, the choice is written back for the next print.
    PrintRange& range = request.range ? *request.range : fallback;
    QPrinter& kept = printer();
    // The dialog opens on the range chosen last time, or on all pages.
    kept.setFromTo(range.fromPage, range.toPage);
    kept.setPrintRange(range.rangeChosen ? QPrinter::PageRange : QPrinter::AllPages);
    const bool accepted = printDialog_ ? printDialog_(kept, range) : RunPrintDialog(kept, range);
    if (!accepted)
        return false;

    range.rangeChosen = kept.printRange() == QPrinter::PageRange;
    if (range.rangeChosen) {
        range.fromPage = kept.fromPage();
        range.toPage = kept.toPage();
    } else {
        // Clearing from/to keeps a range set for an earlier print from limiting an all-pages
        // print.
        kept.setFromTo(0, 0);  // every page
    }
    kept.setDocName(request.title);
    kept.setColorMode(QPrinter::GrayScale);
    const double m = request.marginMillimetres;
    kept.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
    PrintPaginated(*request.document, kept);
    return true;
}

namespace {

bool LooksLikeUrl(const QString& target)
{
    const QUrl url(target);
    // A one-letter scheme would be a drive letter, not a scheme.
    return (url.isValid() && url.scheme().size() > 1) ||
           target.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

}  // namespace

std::unique_ptr<ProgressBox> QtPrompter::startProgress(const ProgressRequest& request)
{
    return std::make_unique<ProgressDialogBox>(request);
}

OpenTargetResult QtPrompter::openTarget(const QString& target)
{
    if (LooksLikeUrl(target)) {
        const QUrl url = QUrl::fromUserInput(target);
        // A file: address is reopened as its local path, so it goes through the same existence and
        // readability checks as a plain name.
        if (url.isLocalFile())
            return openTarget(url.toLocalFile());
        return {RunDesktopOpener(url.toString())};
    }
    // A relative name is resolved against the process's current folder.
    const QFileInfo file(QDir::current(), target);
    if (!file.exists())
        return {file.dir().exists() ? kOpenFileNotFound : kOpenPathNotFound};
    if (!file.isReadable())
        return {kOpenAccessDenied};
    return {RunDesktopOpener(file.absoluteFilePath())};
}

}  // namespace quorvel
