// The pictures a page names are read from regular files only, up to a size
// cap, and decoded with a memory limit: a page that names /dev/zero, a
// /proc entry, a pipe or a huge file shows a missing picture instead of
// reading without end.
#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

namespace quorvel {

// Largest picture file read (the README names it).
constexpr qint64 kPictureFileMaxBytes = 16 * 1024 * 1024;
// Most memory one decoded picture may take.
constexpr int kPictureDecodeLimitMegabytes = 64;

// The local file a picture source names: a file: URL, an absolute path, or
// a name relative to `folder` (the wiki folder). Empty for addresses of
// other schemes (the viewer fetches nothing from the network) and for a
// relative name without a folder.
QString PictureFilePath(const QString& source, const QString& folder);

// True when `path` (symbolic links followed) is a regular file of 1 to
// kPictureFileMaxBytes bytes.
bool IsPictureFile(const QString& path);

// The decoded picture, or a null image when `path` is no picture file by
// the rule above, cannot be decoded, or would take more than
// kPictureDecodeLimitMegabytes. The file is checked on the open handle,
// so it cannot be swapped for something else in between.
QImage LoadPictureFile(const QString& path);

// Answers a document's requests for pictures (and any other resource)
// through LoadPictureFile, relative names against `folder`. Names of
// `passScheme` get no answer, so the document asks its viewer for them.
std::function<QVariant(const QUrl&)> PictureProvider(const QString& folder,
                                                     const QString& passScheme);

}  // namespace quorvel
