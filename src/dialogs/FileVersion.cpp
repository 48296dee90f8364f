/*
 * Builds the version from the four numbers the build defines in QuorvelVersion.h and formats it as
 * text, leaving the build number out of what is shown.
 */
#include "dialogs/FileVersion.h"

#include "QuorvelVersion.h"

namespace quorvel {

FileVersion ReadFileVersion()
{
    return FileVersion{QUORVEL_VERSION_MAJOR, QUORVEL_VERSION_MINOR, QUORVEL_VERSION_RELEASE,
                       QUORVEL_VERSION_BUILD};
}

QString VersionNumberText(const FileVersion& version)
{
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.release);
}

QString FileVersionText(const FileVersion& version)
{
    return VersionNumberText(version) + u' ';
}

QString FileVersionText()
{
    return FileVersionText(ReadFileVersion());
}

}  // namespace quorvel
