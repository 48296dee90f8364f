// Where the links and pictures of a page point once the wiki is a folder of
// web pages. The engine hands every link target and picture source to the
// HTML format's target writer; the site's copy of that format writes the
// target through SiteLinks instead, so links are found exactly as the window
// finds them when it converts the page, never by reading the text a second
// time.
#pragma once

#include "markup/OutputFormat.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace quorvel {

// The file a page missing from the wiki links to.
inline const QString kMissingPageFile = QStringLiteral("missing.html");

// A picture or linked document to copy into the site: from a file on disk
// to a path relative to the site folder.
struct SiteFile {
    QString source;       // absolute path of the file on disk
    QString destination;  // relative to the site folder, "/" separated
};

class SiteLinks {
public:
    // `stemsByFoldedTitle`: each page shown in the site under its title
    // folded as a title lookup folds it (LinkLookupKey), with its file stem.
    // `wikiFolder`: where relative picture names are found, as the window
    // finds them; so are documents that links name.
    SiteLinks(QHash<QString, QString> stemsByFoldedTitle, QString wikiFolder);

    // The title a link lookup matches: ASCII letters compared without
    // case, as the window's title lookup does.
    static QString LinkLookupKey(const QString& title);

    // The HTML format with this object as its link writer. Valid while this
    // object lives; one conversion at a time.
    const markup::OutputFormat* format() const { return &format_; }

    // The page whose links are written next (for the missing-link report).
    void startPage(const QString& title) { currentPage_ = title; }

    // What the format writes in place of a link target or picture source
    // (raw UTF-8 as written in the page), already escaped for an attribute.
    QByteArray rewrite(const QByteArray& target, bool picture);

    // Links to pages that do not exist, by missing title: the pages that
    // hold such a link.
    const std::map<QString, QStringList>& missingLinks() const { return missing_; }
    // Every picture and linked document found on disk, each once.
    const std::vector<SiteFile>& files() const { return files_; }
    // Pictures and documents named by a page but not found: "page: name".
    // Their links stay as written, as dangling as they are in the window.
    const QStringList& missingFiles() const { return missingFiles_; }

    // Set by the format's inline notifier before a target is written.
    bool nextIsPicture = false;

private:
    QByteArray fileTarget(const QString& source);
    QByteArray pageTarget(const QString& target);

    // What each link target written in the pages became, and whether it
    // names a missing page: a wiki's pages link to the same few hundred
    // pages over and over.
    struct Rewritten {
        QByteArray text;
        bool missing = false;
    };
    QHash<QByteArray, Rewritten> linkCache_;

    QHash<QString, QString> stems_;
    QString wikiFolder_;
    markup::OutputFormat format_;
    QString currentPage_;
    std::map<QString, QStringList> missing_;
    std::vector<SiteFile> files_;
    QHash<QString, QString> pictureDestinations_;  // source path: destination
    QStringList missingFiles_;
};

// Percent-encodes each "/" separated segment of a relative path for an href.
QByteArray RelativeHref(const QString& path);

}  // namespace quorvel
