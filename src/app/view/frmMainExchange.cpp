// The main window's exports and import (File menu). The commands live in
// src/wiki; these handlers add the progress dialog and show the page again
// after an import, which may have replaced it.
#include "app/frmMain.h"

#include "app/ErrorHandler.h"
#include "wiki/ExportCommands.h"

#include <QAction>
#include <QApplication>
#include <QProgressDialog>

#include <memory>

namespace quorvel {

namespace {

// A progress dialog made when the export begins writing (not while the
// folder chooser is open), shown when the export takes longer than half a
// second; Cancel stops the export after the page being written.
class ExportProgressDialog {
public:
    explicit ExportProgressDialog(QWidget* parent) : parent_(parent) {}

    ExportProgress callback()
    {
        return [this](int done, int total) {
            if (!dialog_) {
                dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("Exporting pages..."),
                                                            QStringLiteral("Cancel"), 0, total,
                                                            parent_);
                dialog_->setWindowTitle(QStringLiteral("Export"));
                dialog_->setAccessibleName(QStringLiteral("Export progress"));
                dialog_->setWindowModality(Qt::WindowModal);
                dialog_->setMinimumDuration(500);
                dialog_->setAutoReset(false);
                dialog_->setAutoClose(false);
            }
            dialog_->setValue(done);
            QApplication::processEvents();
            return !dialog_->wasCanceled();
        };
    }

private:
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace

void TfrmMain::ConnectExchange()
{
    ConnectGuarded(Action(Command::ExportSite), &QAction::triggered, this,
                   &TfrmMain::mnuExportSiteClick);
    ConnectGuarded(Action(Command::ExportText), &QAction::triggered, this,
                   &TfrmMain::mnuExportTextClick);
    ConnectGuarded(Action(Command::ImportNotes), &QAction::triggered, this,
                   &TfrmMain::mnuImportNotesClick);
}

void TfrmMain::mnuExportSiteClick()
{
    ExportProgressDialog progress(this);
    RunSiteExport(*Database, AppFolder(), progress.callback());
}

void TfrmMain::mnuExportTextClick()
{
    ExportProgressDialog progress(this);
    RunTextExport(*Database, AppFolder(), progress.callback());
}

void TfrmMain::mnuImportNotesClick()
{
    if (!MayChangeWiki())
        return;
    if (RunFolderImport(*Database, AppFolder()) == ExchangeOutcome::Done)
        mnuRefreshClick();
}

}  // namespace quorvel
