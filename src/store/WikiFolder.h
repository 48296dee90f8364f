// Where the wiki lives: the folder that holds "quorvel.db3", "logo.jpg" and
// the default backup folder. A folder named on the command line wins; else
// the executable's folder when the user may write there (a build tree or a
// portable copy), unless it is a system program folder; else the user's data
// folder, $XDG_DATA_HOME/quorvel or ~/.local/share/quorvel.
#pragma once

#include <QString>
#include <functional>

namespace quorvel {

struct WikiFolderInputs {
    QString explicitFolder;    // from the command line; empty when none
    QString executableFolder;  // the folder of the running executable
    QString xdgDataHome;       // $XDG_DATA_HOME, empty when unset
    QString home;              // $HOME
    QString currentFolder;     // resolves a relative explicit folder
};

// The chosen folder (absolute, cleaned, no trailing separator), or an empty
// text when none can be named (no explicit folder, an unwritable executable
// folder and neither $XDG_DATA_HOME nor $HOME set). `mayWrite` tells whether
// the user may write into an existing folder.
QString ChooseWikiFolder(const WikiFolderInputs& inputs,
                         const std::function<bool(const QString&)>& mayWrite);

// True for the folders installed programs live in (/usr/bin and the like),
// which are never used as a wiki folder even when writable (as for root).
bool IsSystemProgramFolder(const QString& folder);

// True when the user may create and write files in the existing `folder`.
bool FolderIsWritable(const QString& folder);

struct WikiFolderResult {
    QString folder;  // with a trailing separator, as the main window takes it
    QString error;   // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Creates `folder` with its missing parents and checks that files can be
// written there. On failure the error names the folder and the reason.
// Writes nothing but the missing folders.
WikiFolderResult PrepareWikiFolder(const QString& folder);

// The whole rule for this process: the inputs from the environment and the
// running executable, then PrepareWikiFolder. Needs the application object.
WikiFolderResult ResolveWikiFolder(const QString& explicitFolder);

}  // namespace quorvel
