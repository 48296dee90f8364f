// File names for pages written out of the wiki (the web site, the plain
// text files). A name is the title itself wherever that is safe on every
// common file system (Linux, Windows, macOS; FAT and NTFS included), so
// the files read as the pages they are. It depends only on the title and
// on whether another title differs from it in letter case alone, so the
// same page gets the same name in every export.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace quorvel {

// The title with every character that some file system refuses or treats
// specially (control characters, / \ : * ? " < > | and %, a leading dot,
// trailing dots and blanks) replaced by "_", device names (CON, NUL, COM1
// ...) guarded with a "_", and cut to at most 120 characters. Never empty.
QString CleanFileStem(const QString& title);

// The stem used for `title`: its clean stem alone when that is the title
// as written and no other title differs from it in letter case only;
// otherwise the clean stem, "~" and eight hexadecimal digits drawn from the
// exact title, so titles that clean to the same stem, or differ in case
// (which a case-blind file system would mix up), still get names of their
// own.
class PageFileNames {
public:
    // `reserved`: stems the export writes for itself ("index" for the
    // site's list of pages); a title that would take one, in any letter
    // case, is named with the hash too.
    explicit PageFileNames(const QStringList& titles, const QStringList& reserved = {});

    // The stem of one of the titles given (or of any other title, by the
    // same rule, as if it stood alone).
    QString stem(const QString& title) const;

private:
    QHash<QString, int> titlesByFoldedCase_;  // case-folded title: count
    QStringList reserved_;                     // case-folded
};

// Eight hexadecimal digits of a stable 32-bit hash (FNV-1a) of the title's
// UTF-8 bytes.
QString TitleHashText(const QString& title);

}  // namespace quorvel
