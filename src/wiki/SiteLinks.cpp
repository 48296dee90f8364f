/*
 * Rewrites link targets and picture sources while the markup engine converts a page for the
 * exported site. The constructor copies the HTML output format and installs two callbacks that
 * carry this object: the inline notifier records whether the opening markup was a link or a
 * picture, and the verbatim writer then passes each target to rewrite. rewrite sends page links to
 * pageTarget and pictures and documents to fileTarget. startPage names the page being converted so
 * that missing links and files are reported against it. The collected files, missing links and
 * missing files are read once all pages are converted.
 */
#include "wiki/SiteLinks.h"

#include "markup/MarkupEngine.h"
#include "wiki/LinkTargets.h"
#include "wiki/PageFileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cstring>

namespace quorvel {

namespace {

using markup::FormatData;
using markup::RenderState;

// The callback data is the SiteLinks pointer the constructor stored in the format, cast back to
// the mutable object so its flag, caches and reports can change.
SiteLinks& LinksOf(FormatData data)
{
    return *const_cast<SiteLinks*>(static_cast<const SiteLinks*>(data));
}

// The rewritten bytes are already escaped for an attribute, so they are written verbatim and never
// escaped a second time.
int32_t WriteSiteTarget(const char* text, int32_t length, RenderState* state, FormatData data)
{
    const QByteArray target = LinksOf(data).rewrite(QByteArray(text, length),
                                                    LinksOf(data).nextIsPicture);
    return markup::WriteVerbatimBytes(target.constData(), int32_t(target.size()), state);
}

int32_t NoteLinkOrPicture(int32_t, int32_t, int32_t open, FormatData data, RenderState*, int32_t,
                          const char* markup)
{
    // Only an opening "[[" or "{{" changes the flag. It then holds until the next such markup, so
    // the target written after it is known to be a link or a picture.
    if (open == 1 && markup && (std::strcmp(markup, "[[") == 0 || std::strcmp(markup, "{{") == 0))
        LinksOf(data).nextIsPicture = markup[0] == '{';
    return 0;
}

QByteArray HtmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

bool IsWebSource(const QString& source)
{
    static const char* const kSchemes[] = {"http:", "https:", "data:", "ftp:", "mailto:"};
    for (const char* scheme : kSchemes)
        if (source.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return source.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

// A relative path that stays inside its folder ("a/b.png", not "../b.png").
bool StaysInside(const QString& path)
{
    // A colon rejects drive letters and schemes, and a backslash rejects Windows separators. Empty
    // segments catch leading, trailing or doubled slashes, so "a//b.png" does not count as inside.
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(u':') ||
        path.contains(u'\\'))
        return false;
    for (const QString& segment : path.split(u'/'))
        if (segment.isEmpty() || segment == u".." || segment == u".")
            return false;
    return true;
}

}  // namespace

// Slashes stay as separators while each segment is encoded on its own; for example, "My Page.html"
// becomes "My%20Page.html".
QByteArray RelativeHref(const QString& path)
{
    QByteArray href;
    const QStringList segments = path.split(u'/');
    for (qsizetype k = 0; k < segments.size(); ++k) {
        if (k > 0)
            href += '/';
        href += QUrl::toPercentEncoding(segments[k]);
    }
    return href;
}

SiteLinks::SiteLinks(QHash<QString, QString> stemsByFoldedTitle, QString wikiFolder)
    : stems_(std::move(stemsByFoldedTitle)), wikiFolder_(std::move(wikiFolder))
{
    format_ = *markup::HtmlOutputFormat();
    format_.VerbatimWriter = WriteSiteTarget;
    format_.VerbatimWriterData = this;
    format_.InlineNotify = NoteLinkOrPicture;
    format_.NotifyData = this;
}

QString SiteLinks::LinkLookupKey(const QString& title)
{
    QString key = title;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return key;
}

QByteArray SiteLinks::rewrite(const QByteArray& written, bool picture)
{
    if (picture)
        return fileTarget(UnwrapLinkTarget(QString::fromUtf8(written)));
    // Pictures skip the cache. Anchors, web addresses and page links are cached by their raw
    // bytes, while a document link returns before the insert and so goes through fileTarget on
    // every use.
    auto cached = linkCache_.constFind(written);
    if (cached == linkCache_.constEnd()) {
        const QString target = UnwrapLinkTarget(QString::fromUtf8(written));
        Rewritten result;
        if (target.startsWith(u'#') || IsWebAddress(target)) {
            result.text = HtmlEscaped(target);  // an anchor in the page or a web address
        } else if (!LinkIsWikiWord(target)) {
            return fileTarget(target);  // a document beside the wiki
        } else {
            result.text = pageTarget(target);
            result.missing = !stems_.contains(LinkLookupKey(target));
        }
        cached = linkCache_.insert(written, result);
    }
    // A missing link is recorded on every use, not only on the first. A page is added only when it
    // differs from the last page listed, so links written one page at a time name each page once.
    if (cached->missing) {
        QStringList& from = missing_[UnwrapLinkTarget(QString::fromUtf8(written))];
        if (from.isEmpty() || from.back() != currentPage_)
            from << currentPage_;
    }
    return cached->text;
}

QByteArray SiteLinks::pageTarget(const QString& target)
{
    // For a missing page, the text closes the href quote and appends class, style and title
    // attributes, leaving the writer's closing quote to end the title: "Foo" gives missing.html"
    // class="missing" style="color:#b00000" title="Foo: not written yet".
    const auto found = stems_.constFind(LinkLookupKey(target));
    if (found != stems_.constEnd())
        return RelativeHref(*found + QStringLiteral(".html"));
    // The link stays visible, marked as one to a page not written yet.
    return RelativeHref(kMissingPageFile) + "\" class=\"missing\" style=\"color:#b00000\" title=\"" +
           HtmlEscaped(target) + ": not written yet";
}

QByteArray SiteLinks::fileTarget(const QString& source)
{
    if (IsWebSource(source))
        return HtmlEscaped(source);
    QString path = source;
    if (path.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        path = QUrl(path).toLocalFile();
    const QString onDisk = QDir::isAbsolutePath(path) ? path : QDir(wikiFolder_).filePath(path);
    const QFileInfo info(onDisk);
    // A file not on disk keeps its target as written, is listed as "page: name", and is not
    // copied.
    if (!info.isFile()) {
        missingFiles_ << currentPage_ + QStringLiteral(": ") + source;
        return HtmlEscaped(source);
    }
    const QString absolute = info.absoluteFilePath();
    // Destinations are keyed by absolute path, so a file named by several pages, or by different
    // relative spellings, is copied once and every link points at that one copy.
    QString destination = pictureDestinations_.value(absolute);
    if (destination.isEmpty()) {
        // A file beside the wiki keeps its place beside the pages; one from
        // elsewhere goes into "files", named so that two files of the same
        // name from different folders stay apart. Pages are .html files,
        // which a copied file never replaces.
        destination = StaysInside(path) && !path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
                          ? path
                          : QStringLiteral("files/") + TitleHashText(absolute) + u'-' +
                                CleanFileStem(info.fileName());
        pictureDestinations_.insert(absolute, destination);
        files_.push_back({absolute, destination});
    }
    return RelativeHref(destination);
}

}  // namespace quorvel
