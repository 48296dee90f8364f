// Pictures named by a page are read from regular files only, within a size
// cap and a decoding memory limit; everything else is a missing picture,
// found out without reading without end or waiting.
#include "app/PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

class PictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The QFile closes when it goes out of scope, so the bytes are written out before the path is
    // used.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// A grey-scale picture in the plain PGM format: a header and one byte a pixel.
QByteArray Pgm(int width, int height, int pixelBytes)
{
    // The header and the pixel bytes are separate, so a header can claim more pixels than follow
    // it; for 3 x 2 pixels, six bytes make the whole picture.
    return QByteArray("P5\n") + QByteArray::number(width) + ' ' + QByteArray::number(height)
           + "\n255\n" + QByteArray(pixelBytes, '\x80');
}

TEST_F(PictureFilesTest, RegularPictureFilesLoadEverythingElseIsMissing)
{
    const QString picture = Write("small.pgm", Pgm(3, 2, 6));
    // Claims 20000 x 20000 pixels: 400 MB once decoded.
    const QString huge = Write("huge.pgm", Pgm(20000, 20000, 64));
    const QString fifo = QDir(dir.path()).filePath("pipe.pgm");
    // With no writer, opening the pipe for reading would block, so this case checks that the
    // loader does not wait.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString tooLarge = Write("large.pgm", Pgm(3, 2, 6));
    // The file starts with a valid 3 x 2 picture and is grown one byte past the cap, so the size
    // alone must turn it away.
    ASSERT_TRUE(QFile::resize(tooLarge, kPictureFileMaxBytes + 1));
    const QString linkToZero = QDir(dir.path()).filePath("zero.pgm");
    // A symbolic link to a device that never ends checks that the link is followed and the target
    // judged by what it is.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(linkToZero).constData()), 0);
    const QString linkToPicture = QDir(dir.path()).filePath("link.pgm");
    // A link to a regular picture still loads, so links are followed and not refused outright.
    ASSERT_EQ(::symlink(QFile::encodeName(picture).constData(),
                        QFile::encodeName(linkToPicture).constData()),
              0);

    const struct {
        const char* what;
        QString path;
        bool loads;
    } cases[] = {
        {"a picture", picture, true},
        {"a link to a picture", linkToPicture, true},
        {"/dev/zero", "/dev/zero", false},
        {"a link to /dev/zero", linkToZero, false},
        {"/proc/self/pagemap (a file of size 0 that reads on)", "/proc/self/pagemap", false},
        {"/proc/self/mem", "/proc/self/mem", false},
        {"a pipe nobody writes to", fifo, false},
        {"a folder", dir.path(), false},
        {"a file over the size cap", tooLarge, false},
        {"a picture over the decoding limit", huge, false},
        {"no file", QDir(dir.path()).filePath("missing.png"), false},
        {"nothing", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = LoadPictureFile(c.path);
        // A null image stands for a missing picture; every case that loads must give the 3 x 2
        // picture.
        EXPECT_EQ(!image.isNull(), c.loads);
        if (c.loads)
            EXPECT_EQ(image.size(), QSize(3, 2));
    }
    // IsPictureFile turns away the file over the size cap and the special files, just as loading
    // does.
    EXPECT_FALSE(IsPictureFile(tooLarge));
    EXPECT_FALSE(IsPictureFile("/dev/zero"));
    EXPECT_FALSE(IsPictureFile("/proc/self/pagemap"));
    EXPECT_TRUE(IsPictureFile(picture));
}

TEST(PictureFilePath, LocalNamesOnlyRelativeOnesInTheWikiFolder)
{
    // A relative name is joined to the folder, with or without a trailing slash, and percent
    // escapes are decoded; absolute paths and file URLs keep their own path, while other schemes,
    // a relative name with no folder, and an empty source all give an empty path.
    const struct {
        const char* source;
        const char* folder;
        const char* path;
    } cases[] = {
        {"logo.jpg", "/wiki/", "/wiki/logo.jpg"},
        {"pics/a%20b.png", "/wiki", "/wiki/pics/a b.png"},
        {"/proc/self/pagemap", "/wiki", "/proc/self/pagemap"},
        {"file:///home/ann/a.png", "/wiki", "/home/ann/a.png"},
        {"http://example.org/a.png", "/wiki", ""},
        {"smb://server/share/a.png", "/wiki", ""},
        {"logo.jpg", "", ""},
        {"", "/wiki", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(PictureFilePath(c.source, c.folder), QString::fromUtf8(c.path));
    }
}

TEST(PictureProvider, AnswersEveryNameButTheViewersOwn)
{
    // The provider answers resource requests for the document and leaves out the scheme given here
    // as the viewer's own.
    const auto provider = PictureProvider(QDir::tempPath(), QStringLiteral("quorvel-control"));
    // An answer, if an empty picture: the document never reads the file itself.
    const QVariant zero = provider(QUrl(QStringLiteral("/dev/zero")));
    ASSERT_TRUE(zero.isValid());
    EXPECT_TRUE(zero.value<QImage>().isNull());
    // Names with the viewer's own scheme get an invalid variant, which leaves them to the viewer.
    EXPECT_FALSE(provider(QUrl(QStringLiteral("quorvel-control:0"))).isValid());
}

}  // namespace
}  // namespace quorvel
