/*
 * Picks the wiki folder and gets it ready. ChooseWikiFolder depends only on its inputs and the
 * mayWrite callback. ResolveWikiFolder fills those inputs from the environment and the running
 * executable, passes FolderIsWritable as the callback, then hands the choice to PrepareWikiFolder.
 * Each result carries either a folder with a trailing separator or an error text naming the
 * folder.
 */
#include "store/WikiFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <filesystem>
#include <unistd.h>

namespace quorvel {

namespace {

const QString kWikiSubfolder = QStringLiteral("quorvel");

QString Absolute(const QString& folder, const QString& base)
{
    // A relative folder is resolved against base and then cleaned: "wiki/../w" with base "/home/u"
    // gives "/home/u/w". An absolute folder ignores base.
    return QDir::cleanPath(QDir(base).absoluteFilePath(folder));
}

QString WithSeparator(const QString& folder)
{
    // Adds a separator only when it is missing: "/a/b" becomes "/a/b/", and "/a/b/" stays as it
    // is.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

WikiFolderResult Failure(const QString& folder, const QString& reason)
{
    // The failed result has an empty folder, and its message shows the folder with native
    // separators.
    return {QString(), QStringLiteral("Cannot use the wiki folder \"%1\": %2.")
                           .arg(QDir::toNativeSeparators(folder), reason)};
}

bool HoldsWikiFile(const QString& folder)
{
    const QFileInfo database(QDir(folder).filePath(QStringLiteral("quorvel.db3")));
    // A wiki counts as present only when quorvel.db3 is a regular file with at least one byte, so
    // an empty file counts as none.
    return database.isFile() && database.size() > 0;
}

}  // namespace

bool IsSystemProgramFolder(const QString& folder)
{
    static const QStringList kProgramFolders = {
        QStringLiteral("/bin"),           QStringLiteral("/sbin"),
        QStringLiteral("/usr/bin"),       QStringLiteral("/usr/sbin"),
        QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/local/sbin"),
        QStringLiteral("/usr/games"),     QStringLiteral("/usr/local/games"),
    };
    const QString cleaned = QDir::cleanPath(folder);
    const QString canonical = QFileInfo(cleaned).canonicalFilePath();
    // Both spellings are compared, so "/usr//bin/" and a symlink that resolves to /usr/bin are
    // both caught. A missing path has an empty canonical path, which matches no entry.
    return kProgramFolders.contains(cleaned) || kProgramFolders.contains(canonical);
}

bool FolderIsWritable(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // Creating files in a directory needs both write and search permission on it, hence W_OK |
    // X_OK.
    return QFileInfo(folder).isDir() && ::access(path.constData(), W_OK | X_OK) == 0;
}

QString ChooseWikiFolder(const WikiFolderInputs& inputs,
                         const std::function<bool(const QString&)>& mayWrite)
{
    // A folder named on the command line is taken even if it cannot be written; PrepareWikiFolder
    // judges it later.
    if (!inputs.explicitFolder.isEmpty())
        return Absolute(inputs.explicitFolder, inputs.currentFolder);
    const QString executableFolder = QDir::cleanPath(inputs.executableFolder);
    if (!executableFolder.isEmpty() && !IsSystemProgramFolder(executableFolder) &&
        mayWrite(executableFolder))
        return executableFolder;
    // A relative $XDG_DATA_HOME is invalid and ignored, as the XDG base
    // directory rules ask.
    if (QDir::isAbsolutePath(inputs.xdgDataHome))
        return QDir::cleanPath(inputs.xdgDataHome + u'/' + kWikiSubfolder);
    if (QDir::isAbsolutePath(inputs.home))
        return QDir::cleanPath(inputs.home + QStringLiteral("/.local/share/") + kWikiSubfolder);
    // An empty text tells ResolveWikiFolder that no folder could be named.
    return QString();
}

WikiFolderResult PrepareWikiFolder(const QString& folder)
{
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::error_code error;
    // An existing folder does not set error, so a wiki folder that is already there passes this
    // step.
    std::filesystem::create_directories(path, error);
    if (error)
        return Failure(folder, QString::fromLocal8Bit(error.message()));
    if (!std::filesystem::is_directory(path, error))
        return Failure(folder, QStringLiteral("it is not a folder"));
    // A folder that cannot be written still serves a wiki it holds,
    // read-only; without one there is nothing to show.
    if (::access(path.c_str(), W_OK | X_OK) != 0 && !HoldsWikiFile(folder))
        return Failure(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return {WithSeparator(folder), QString()};
}

WikiFolderResult ResolveWikiFolder(const QString& explicitFolder)
{
    WikiFolderInputs inputs;
    inputs.explicitFolder = explicitFolder;
    inputs.executableFolder = QCoreApplication::applicationDirPath();
    inputs.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    inputs.home = qEnvironmentVariable("HOME");
    inputs.currentFolder = QDir::currentPath();
    // mayWrite is asked only about the executable's folder, which must already exist.
    const QString folder = ChooseWikiFolder(inputs, FolderIsWritable);
    if (folder.isEmpty())
        return {QString(), QStringLiteral("Cannot find a wiki folder: neither XDG_DATA_HOME nor "
                                          "HOME is set. Start Quorvel with a folder: quorvel FOLDER")};
    return PrepareWikiFolder(folder);
}

}  // namespace quorvel
