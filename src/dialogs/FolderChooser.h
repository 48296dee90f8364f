// The folder chooser: a tree of the folders on disk and a line holding the
// chosen folder, which the user may also type. A folder that does not exist
// yet is created with its parents once the user confirms it; when that
// fails the chooser closes and reports why, so the caller can tell the user.
#pragma once

#include "interaction/Prompter.h"

#include <QDialog>
#include <functional>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace quorvel {

// Asks whether the folder that does not exist may be created; true: yes.
using ConfirmFolderCreation = std::function<bool(const QString& folder)>;

// Creates `folder` with its parents. Empty on success, else the system's
// reason (a part that is a file, no permission, a full disk).
QString CreateFolderWithParents(const QString& folder);

class TFolderChooser : public QDialog {
    Q_OBJECT
public:
    TFolderChooser(QWidget* parent, const QString& caption, const QString& startFolder,
                   ConfirmFolderCreation confirm);

    QTreeView* tvFolders = nullptr;
    QLineEdit* txtFolder = nullptr;

    // What the dialog ended with; Cancelled until OK succeeds.
    const FolderChoice& Choice() const { return choice_; }

    // OK: takes the typed folder (made absolute against the start folder);
    // an existing folder is chosen; a missing one is created after the
    // confirmation (a no leaves the chooser open); a failure to create it
    // closes the chooser with the reason.
    void accept() override;

private:
    void ShowFolderInTree(const QString& folder);

    QFileSystemModel* model_ = nullptr;
    QString startFolder_;
    QString treeTarget_;        // the existing folder the tree opens on
    bool showingStart_ = false; // selecting it must not rewrite the line
    ConfirmFolderCreation confirm_;
    FolderChoice choice_;
};

// Runs the chooser modally over the active window.
FolderChoice RunFolderChooser(const QString& caption, const QString& startFolder,
                              const ConfirmFolderCreation& confirm);

}  // namespace quorvel
