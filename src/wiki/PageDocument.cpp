/*
 * Frames converted page HTML as a whole document: a fixed head holding the heading line as title
 * and a style sheet, then a built-in header for the Home, Sandbox and What's New ids, the body and
 * the closing tags. It also builds the heading line that PageMarkup puts before ordinary page
 * text, maps log titles to their shown form, and brings line ends to CR LF.
 */
#include "wiki/PageDocument.h"

#include <algorithm>

namespace quorvel {

namespace {

// The head of every document in order; the one null entry marks where BuildPageDocument inserts
// the heading line, as UTF-8, between the title tags.
constexpr const char* kHeadPieces[] = {
    "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><head><title>",
    nullptr,  // the heading line
    "</title>",
    "<style type=\"text/css\">",
    "h1{color: blue}",
    "ol ol {list-style-type: lower-alpha;}",
    "ol ol ol {list-style-type: lower-roman;}",
    "table {border-collapse: collapse;}",
    "table, td, th {border: 1px solid black;}",
    "td, th {text-align: left;}",
    "td, th {padding:5px;}",
    "</style></head><body>",
};

constexpr const char* kTail = "</body></html>";

constexpr const char* kLogo = "<IMG SRC=\"logo.jpg\" BORDER=\"0\" ALIGN=\"right\">";

constexpr const char* kHomeHeader = "<H1>Home</H1>%LOGO%";

constexpr const char* kSandboxHeader =
    "<H1>Sandbox</H1>"
    "%LOGO%"
    "<p>This Sandbox is a place you may experiment with wiki mark up text. Edit this page to see "
    "how to type things. Then save it to see what it looks like when you are browsing.</p> "
    "<p>You only need to use the markup codes if you want your information to <b>stand out</b>, "
    "otherwise, just type.</p> "
    "<p>wiki = <b>W</b><i>hat</i> <b>I</b> <b>K</b><i>now</i> <b>I</b><i>s</i> = Please share "
    "your knowledge.</p><HR>";

constexpr const char* kWhatsNewHeader =
    "<H1>What's New</H1>"
    "%LOGO%"
    "<p>This is an <b>automatic</b> log page,click the button below to create a new entry for "
    "Today.</p><p align=\"center\"><input type=\"button\" value=\" Add New Entry \" "
    "OnClick=\"display\"></p><HR>";

// Replaces every %LOGO% placeholder with the right-aligned logo image tag.
QByteArray WithLogo(const char* header)
{
    QByteArray text(header);
    text.replace("%LOGO%", kLogo);
    return text;
}

}  // namespace

bool IsSpecialPageId(const QString& wikiId)
{
    return wikiId == kHomeId || wikiId == kSandboxId || wikiId == kWhatsNewId;
}

QString DisplayTitle(const QString& title)
{
    // Only titles that start with kNewsPrefix in exactly these capitals are shown as a dated log
    // entry, the rest of the title following "What's New for ".
    if (title.startsWith(kNewsPrefix, Qt::CaseSensitive))
        return QStringLiteral("What's New for ") + title.mid(kNewsPrefix.size());
    return title;
}

QString HeadingLine(const QString& title)
{
    // For title "Foo" this gives the markup line "=Foo=\r\n"; the same line also becomes the
    // document title.
    return QStringLiteral("=") + DisplayTitle(title) + QStringLiteral("=\r\n");
}

QString PageMarkup(const QString& title, const QString& wikiId, const QString& pageText)
{
    // Special pages get no heading line in their markup, because SpecialHeader already writes
    // their H1.
    if (IsSpecialPageId(wikiId))
        return pageText;
    return HeadingLine(title) + pageText;
}

QByteArray SpecialHeader(const QString& wikiId)
{
    if (wikiId == kHomeId)
        return WithLogo(kHomeHeader);
    if (wikiId == kSandboxId)
        return WithLogo(kSandboxHeader);
    if (wikiId == kWhatsNewId)
        return WithLogo(kWhatsNewHeader);
    // Ordinary pages add nothing between the head and the converted body.
    return {};
}

QByteArray BuildPageDocument(const QString& headingLine, const QString& wikiId,
                             const QByteArray& body)
{
    QByteArray document;
    for (const char* piece : kHeadPieces)
        document += piece ? QByteArray(piece) : headingLine.toUtf8();
    document += SpecialHeader(wikiId);
    document += body;
    document += kTail;
    return document;
}

QString ToCrLf(const QString& text)
{
    // The window asks for the page text several times per page shown, and
    // it is nearly always CR LF already: then the text is shared, not
    // copied. Otherwise one pass writes into a buffer of the largest size
    // the result can have (every character a line end).
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* firstBare = begin;
    // Finds the first character that breaks CR LF form: a lone LF, or a CR not followed by LF; a
    // proper pair is stepped over whole.
    for (; firstBare != end; ++firstBare) {
        if (*firstBare == u'\n')
            break;
        if (*firstBare == u'\r') {
            if (firstBare + 1 == end || firstBare[1] != u'\n')
                break;
            ++firstBare;
        }
    }
    // Nothing broke the form, including for empty text, so the text is returned as it is.
    if (firstBare == end)
        return text;
    QString result(2 * text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    // Everything before the first bare line end is already correct and is copied in one step.
    out = std::copy(begin, firstBare, out);
    for (const QChar* in = firstBare; in != end; ++in) {
        // A lone CR, a lone LF and a CR LF pair each become one CR LF: "a\nb\r\nc\r" gives
        // "a\r\nb\r\nc\r\n".
        if (*in == u'\r' || *in == u'\n') {
            if (*in == u'\r' && in + 1 != end && in[1] == u'\n')
                ++in;
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = *in;
        }
    }
    // Cuts the buffer to what was written: for "a\nb" the buffer of 6 holds 4 characters.
    result.truncate(out - result.constData());
    return result;
}

}  // namespace quorvel
