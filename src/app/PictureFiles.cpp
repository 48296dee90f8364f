#include "app/PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

// Reads the whole regular file at `path`, or nothing when it is no regular
// file or larger than the cap. O_NONBLOCK: opening a pipe must not wait for
// a writer.
QByteArray ReadPictureBytes(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kPictureFileMaxBytes) {
        bytes.resize(qsizetype(info.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        bytes.truncate(done);  // a file that shrank meanwhile
    }
    ::close(fd);
    return bytes;
}

}  // namespace

QString PictureFilePath(const QString& source, const QString& folder)
{
    const QUrl url(source);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (!url.scheme().isEmpty() && url.scheme().size() > 1)
        return {};  // the viewer fetches nothing from the network
    const QString path = QUrl::fromPercentEncoding(source.toUtf8());
    if (path.isEmpty())
        return {};
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    if (folder.isEmpty())
        return {};
    return QDir::cleanPath(QDir(folder).filePath(path));
}

bool IsPictureFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // An empty file is no picture (the /proc entries say they are empty).
    return info.isFile() && info.size() > 0 && info.size() <= kPictureFileMaxBytes;
}

QImage LoadPictureFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    QByteArray bytes = ReadPictureBytes(path);
    if (bytes.isEmpty())
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Global in Qt: every decoder of the program keeps to it.
    QImageReader::setAllocationLimit(kPictureDecodeLimitMegabytes);
    return reader.read();
}

std::function<QVariant(const QUrl&)> PictureProvider(const QString& folder,
                                                     const QString& passScheme)
{
    return [folder, passScheme](const QUrl& name) -> QVariant {
        if (name.scheme() == passScheme || name.scheme().compare(u"data", Qt::CaseInsensitive) == 0)
            return {};
        // A valid answer even when there is no picture: the document then
        // shows it as missing and never reads the file itself.
        return QVariant::fromValue(LoadPictureFile(PictureFilePath(name.toString(QUrl::FullyEncoded), folder)));
    };
}

}  // namespace quorvel
