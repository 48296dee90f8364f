// Shared by the export and import tests: a generated wiki of linked pages,
// a link checker that follows every link and picture of an exported site
// from disk, and a small disk (a tmpfs of a few KB) to fill.
#pragma once

#include "support/WikiFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/mount.h>
#include <unistd.h>

namespace quorvel::test {

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// `count` pages "Page 1" ... "Page N" on top of the template, each of about
// 2 KB with links to the next three pages (the last ones to pages that do
// not exist), written in one transaction.
inline void AddGeneratedPages(WikiFile& wiki, int count)
{
    std::string sql = "BEGIN;";
    for (int n = 1; n <= count; ++n) {
        std::string text = "== Part " + std::to_string(n) + " ==\r\n";
        for (int k = 1; k <= 3; ++k)
            text += "* [[Page " + std::to_string(n + k) + "]] and //more// text\r\n";
        while (text.size() < 2000)
            text += "Some **words** about page " + std::to_string(n) + " and its topic.\r\n";
        sql += "INSERT INTO WikiPages (WikiWord, Content, CreatedBy, CreatedByDate) VALUES ('Page " +
               std::to_string(n) + "', '" + text + "', 'gen', 2455578.5);";
    }
    sql += "COMMIT;";
    wiki.exec(sql);
}

struct LinkCheck {
    int files = 0;          // HTML files read
    int followed = 0;       // relative links and pictures that were found
    int missingMarked = 0;  // links marked as pointing at a page not written
    QStringList broken;     // "file: target" for every one that was not found
};

// Reads every HTML file of the site and follows every href and src that
// names a file (not a web address, mail link or in-page anchor).
inline LinkCheck FollowEveryLink(const QString& siteFolder)
{
    static const QRegularExpression kAttribute(QStringLiteral("(?:href|src)=\"([^\"]*)\""),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kScheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:"));
    LinkCheck check;
    QDirIterator it(siteFolder, {QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        ++check.files;
        const QString html = QString::fromUtf8(ReadBytes(file));
        check.missingMarked += int(html.count(QStringLiteral("class=\"missing\"")));
        for (auto match = kAttribute.globalMatch(html); match.hasNext();) {
            QString target = match.next().captured(1);
            target.replace(QRegularExpression(QStringLiteral("\\s*\\n\\s*")), QStringLiteral(" "));
            if (target.isEmpty() || target.startsWith(u'#') || kScheme.match(target).hasMatch() ||
                target.startsWith(QLatin1String("www.")))
                continue;
            const QString path = QUrl::fromPercentEncoding(target.section(u'#', 0, 0).toUtf8());
            if (QFileInfo(QFileInfo(file).dir().filePath(path)).isFile())
                ++check.followed;
            else
                check.broken << QFileInfo(file).fileName() + QStringLiteral(": ") + target;
        }
    }
    check.broken.sort();
    return check;
}

// A tmpfs of `kilobytes` mounted on a fresh folder while the object lives.
// Needs root; ok() tells whether the mount worked.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes)
    {
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        mounted_ = folder_.isValid() &&
                   mount("tmpfs", folder_.path().toUtf8().constData(), "tmpfs", 0,
                         options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount2(folder_.path().toUtf8().constData(), MNT_DETACH);
    }
    bool ok() const { return mounted_; }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

}  // namespace quorvel::test
