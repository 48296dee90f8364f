/*
 * Runs a modal folder picker. It shows a tree of the file system and a line holding the folder
 * typed or picked, and on OK it creates a folder that does not exist yet once the caller confirms.
 * The tree and the line stay in step through currentChanged, while showingStart_ keeps selections
 * made by code from overwriting the typed line. Because QFileSystemModel loads folders in the
 * background, the tree is opened again toward treeTarget_ as each folder on that path arrives.
 * accept records the outcome in choice_, which RunFolderChooser returns after exec.
 */
#include "dialogs/FolderChooser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace quorvel {

namespace {

// The typed text as a clean absolute folder without a trailing separator.
QString AbsoluteFolder(const QString& typed, const QString& base)
{
    // Relative text resolves against `base`: " docs/old/ " with base /home/u gives
    // /home/u/docs/old.
    QString folder = QDir::cleanPath(QDir(base).absoluteFilePath(QDir::fromNativeSeparators(typed.trimmed())));
    // The size test keeps a lone "/" for the root.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// The nearest folder that exists: the folder itself or one of its parents.
QString NearestExistingFolder(QString folder)
{
    // Walks upward: /a/b/c with only /a existing gives /a.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        // The path of the root is the root itself, so the walk stops there instead of looping.
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

}  // namespace

QString CreateFolderWithParents(const QString& folder)
{
    std::error_code error;
    // Makes every missing level; a folder that already exists is not an error.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()),
                                        error);
    if (error)
        return QString::fromStdString(error.message());
    // A call that succeeds but leaves no folder at the path still fails, reported with the
    // not-a-directory message.
    if (!QFileInfo(folder).isDir())
        return QString::fromStdString(std::make_error_code(std::errc::not_a_directory).message());
    // An empty string means success.
    return {};
}

// startFolder_ is made absolute against the current folder before anything else uses it.
TFolderChooser::TFolderChooser(QWidget* parent, const QString& caption, const QString& startFolder,
                               ConfirmFolderCreation confirm)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      startFolder_(AbsoluteFolder(startFolder, QDir::currentPath())),
      confirm_(std::move(confirm))
{
    setObjectName(QStringLiteral("FolderChooser"));
    setWindowTitle(caption);
    setAccessibleName(caption);
    setModal(true);
    resize(420, 380);

    auto* hint = new QLabel(
        QStringLiteral("Pick a folder, or type the name of a new one to create it."), this);
    hint->setWordWrap(true);

    model_ = new QFileSystemModel(this);
    // Folders only, hidden ones included, without the . and .. entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    model_->setRootPath(QDir::rootPath());
    tvFolders = new QTreeView(this);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->setAccessibleName(QStringLiteral("Folders"));
    tvFolders->setModel(model_);
    // Only the name column stays visible.
    for (int column = 1; column < model_->columnCount(); ++column)
        tvFolders->hideColumn(column);
    tvFolders->header()->hide();
    hint->setBuddy(tvFolders);

    auto* folderLabel = new QLabel(QStringLiteral("&Folder:"), this);
    txtFolder = new QLineEdit(startFolder_, this);
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    txtFolder->setAccessibleName(QStringLiteral("Folder"));
    folderLabel->setBuddy(txtFolder);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFolderChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Picking a folder in the tree writes it into the line.
    connect(tvFolders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // While ShowFolderInTree selects, showingStart_ is set, so that selection leaves
                // the line alone.
                if (current.isValid() && !showingStart_)
                    txtFolder->setText(model_->filePath(current));
            });
    // The model reads folders in the background: open the way to the start
    // folder as each folder on it arrives.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        // Acts when the loaded folder is the target or one of its ancestors; adding the separator
        // stops /home/us from matching /home/user.
        if (treeTarget_ == path || treeTarget_.startsWith(path.endsWith(u'/') ? path : path + u'/'))
            ShowFolderInTree(treeTarget_);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(tvFolders, 1);
    layout->addWidget(folderLabel);
    layout->addWidget(txtFolder);
    layout->addWidget(buttons);

    // The nearest existing folder, because the tree has no row for a folder that does not exist
    // yet.
    treeTarget_ = NearestExistingFolder(startFolder_);
    ShowFolderInTree(treeTarget_);
    txtFolder->setFocus();
    txtFolder->selectAll();
}

void TFolderChooser::ShowFolderInTree(const QString& folder)
{
    const QModelIndex index = model_->index(folder);
    // Invalid until the model has loaded the path; the directoryLoaded handler calls this again
    // later.
    if (!index.isValid())
        return;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tvFolders->expand(parent);
    // The line keeps the start folder, also one that does not exist yet.
    showingStart_ = true;
    tvFolders->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    showingStart_ = false;
    tvFolders->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TFolderChooser::accept()
{
    // Empty text keeps the dialog open.
    if (txtFolder->text().trimmed().isEmpty())
        return;
    // Relative text resolves against the start folder, not the current folder.
    const QString folder = AbsoluteFolder(txtFolder->text(), startFolder_);
    if (!QFileInfo(folder).isDir()) {
        // A path that exists but is not a folder skips the confirmation and goes to creation,
        // whose error is then reported.
        if (!QFileInfo::exists(folder)) {
            // Without a confirm callback, nothing is created.
            if (!confirm_ || !confirm_(folder))
                return;  // stays open for another choice
        }
        const QString error = CreateFolderWithParents(folder);
        if (!error.isEmpty()) {
            choice_ = FolderChoice::Failed(folder, error);
            // The dialog closes as rejected but leaves the failure in choice_ for the caller.
            done(QDialog::Rejected);
            return;
        }
    }
    choice_ = FolderChoice::Chosen(folder);
    QDialog::accept();
}

FolderChoice RunFolderChooser(const QString& caption, const QString& startFolder,
                              const ConfirmFolderCreation& confirm)
{
    TFolderChooser chooser(QApplication::activeWindow(), caption, startFolder, confirm);
    // The choice is read after exec whether the dialog was accepted or rejected, so Cancel returns
    // whatever choice_ already held.
    chooser.exec();
    return chooser.Choice();
}

}  // namespace quorvel
