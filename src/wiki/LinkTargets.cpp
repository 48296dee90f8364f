/*
 * Decides what a clicked link target names by plain text tests. IsWebAddress and LinkIsWikiWord
 * separate wiki page names from outside targets. MayHandToDesktop gates outside targets by their
 * scheme and by whether a path names a program. UnwrapLinkTarget undoes the engine's line wrapping
 * inside a target. The functions keep no state and share only the constant tables.
 */
#include "wiki/LinkTargets.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <array>

namespace quorvel {

namespace {

constexpr std::array kWebParts = {".com", ".edu", ".gov", ".net", ".org", ".htm"};
constexpr std::array kWebPrefixes = {"http", "www."};
constexpr std::array kFileExtensions = {".doc", ".pdf", ".rtf", ".txt", ".exe", ".mdb", ".lnk",
                                        ".ppt", ".avi", ".mov", ".mp4", ".wmv", ".xls"};

bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

bool IsWebAddress(const QString& target)
{
    // The parts match anywhere and by exact case: "shop.com/x" is a web address, "Shop.COM" is
    // not.
    for (const char* part : kWebParts)
        if (target.contains(QLatin1String(part), Qt::CaseSensitive))
            return true;
    for (const char* prefix : kWebPrefixes)
        if (target.startsWith(QLatin1String(prefix), Qt::CaseSensitive))
            return true;
    return false;
}

bool LinkIsWikiWord(const QString& target)
{
    if (IsWebAddress(target))
        return false;
    // The extensions are matched anywhere in a lower-cased copy, so "Report.PDF draft" names a
    // file and not a page.
    const QString lower = target.toLower();
    for (const char* extension : kFileExtensions)
        if (lower.contains(QLatin1String(extension)))
            return false;
    return true;
}

namespace {

constexpr std::array kDesktopSchemes = {"http", "https", "ftp", "mailto"};
// Files that run something when the desktop opens them.
constexpr std::array kProgramExtensions = {
    "desktop", "exe", "bat", "cmd", "msi", "lnk", "scr", "pif", "ps1", "vbs", "js",
    "jar", "sh", "bash", "zsh", "csh", "ksh", "fish", "py", "pl", "rb", "php", "run", "bin",
    "appimage", "deb", "rpm", "flatpakref", "snap", "command", "elf"};

// The scheme of an address ("https"), lower case; empty for a plain path.
// One letter before the colon is a drive, not a scheme.
QString SchemeOf(const QString& target)
{
    qsizetype i = 0;
    while (i < target.size()) {
        const QChar c = target[i];
        const bool schemeChar = c.isLetter() && c.unicode() < 128;
        const bool laterChar = i > 0 && ((c.isDigit() && c.unicode() < 128) || c == u'+' || c == u'-' || c == u'.');
        if (!schemeChar && !laterChar)
            break;
        ++i;
    }
    if (i < 2 || i >= target.size() || target[i] != u':')
        return {};
    return target.left(i).toLower();
}

bool IsProgramFile(const QString& path, const QString& currentFolder)
{
    // A relative path is resolved against currentFolder; an absolute one ignores it.
    const QFileInfo info(QDir(currentFolder), path);
    const QString extension = info.suffix().toLower();
    for (const char* program : kProgramExtensions)
        if (extension == QLatin1String(program))
            return true;
    // Beyond the extension list, an existing file with execute permission counts as a program. A
    // path that names no file is judged by its extension alone.
    return info.isFile() && info.isExecutable();
}

}  // namespace

bool MayHandToDesktop(const QString& target, const QString& currentFolder)
{
    const QString scheme = SchemeOf(target.trimmed());
    if (scheme.isEmpty()) {
        if (target.trimmed().startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            return true;
        return !IsProgramFile(target, currentFolder);
    }
    for (const char* allowed : kDesktopSchemes)
        if (scheme == QLatin1String(allowed))
            return true;
    // A file: URL must be local with no host, and the file it names must not be a program.
    if (scheme == QLatin1String("file")) {
        const QUrl url(target.trimmed());
        return url.isLocalFile() && url.host().isEmpty()
               && !IsProgramFile(url.toLocalFile(), currentFolder);
    }
    return false;
}

QString UnwrapLinkTarget(const QString& target)
{
    QString result;
    result.reserve(target.size());
    qsizetype i = 0;
    while (i < target.size()) {
        if (!IsLineEnd(target[i])) {
            result += target[i++];
            continue;
        }
        // One line end: CR LF counts once, then the wrapped line's indentation.
        if (target[i] == u'\r' && i + 1 < target.size() && target[i + 1] == u'\n')
            ++i;
        ++i;
        while (i < target.size() && IsBlank(target[i]))
            ++i;
        result += u' ';
    }
    return result;
}

}  // namespace quorvel
