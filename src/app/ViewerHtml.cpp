/*
 * Rewrites page HTML with regular expressions on the text, without a parse tree. ParseAttributes
 * turns a tag's attribute text into a name-to-value hash, values decoded by DecodeEntities.
 * ReplaceTags hands each matched tag to a callback for ShowAltTextOfMissingPictures and
 * ReplaceFormButtons; MarkMissingPageLinks walks anchor tags the same way itself. Text between
 * tags is copied through unchanged.
 */
#include "app/ViewerHtml.h"

#include <QRegularExpression>

#include <optional>

namespace quorvel {

namespace {

// Form controls that become push buttons.
bool IsButtonType(const QString& type)
{
    return type == u"button" || type == u"submit" || type == u"reset";
}

// Replaces each `tag` match (its first capture is the tag's attribute text)
// by what `replacement` gives for its attributes; a match it gives nothing
// for stays. Without a replacement the text is returned shared, not copied.
template <typename Replacement>
QString ReplaceTags(const QString& html, const QRegularExpression& tag, Replacement&& replacement)
{
    QString result;
    qsizetype copied = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A match left alone is not copied yet: the next copied span reaches back over it.
        const std::optional<QString> with = replacement(ParseAttributes(m.captured(1)));
        if (!with)
            continue;
        result += QStringView(html).mid(copied, m.capturedStart() - copied);
        result += *with;
        copied = m.capturedEnd();
    }
    if (copied == 0)
        return html;
    result += QStringView(html).mid(copied);
    return result;
}

}  // namespace

// Attribute values may carry the common entities; the button caption and
// click value are shown and reported decoded.
QString DecodeEntities(QString text)
{
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    QRegularExpressionMatch m;
    qsizetype from = 0;
    while ((m = numeric.match(text, from)).hasMatch()) {
        bool ok = false;
        // An empty first capture means decimal: &#65; reads 65 in base 10, &#x41; reads 41 in base
        // 16; a number too large for uint gives ok false and the reference is replaced by nothing.
        const uint code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        const QString ch = ok ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                              : QString();
        text.replace(m.capturedStart(), m.capturedLength(), ch);
        // Searching resumes after the inserted character, so the replaced text is not scanned
        // again.
        from = m.capturedStart() + ch.size();
    }
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&nbsp;"), QString(QChar(0xA0)));
    // &amp; goes last: in &amp;lt; the earlier steps find no &lt;, and only this step turns it
    // into the literal &lt;.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// A line end right after a <pre> tag belongs to the markup, not to the
// text; the HTML parser keeps it, so it is removed first.
QString DropLineEndAfterPre(const QString& html)
{
    static const QRegularExpression preStart(QStringLiteral(R"((<pre\b[^>]*>)(\r\n|\r|\n))"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString result = html;
    // The CR LF alternative is listed first, so <pre>\r\nA loses both characters, not only the CR;
    // only one line end is removed.
    result.replace(preStart, QStringLiteral("\\1"));
    return result;
}

QHash<QString, QString> ParseAttributes(const QString& tagBody)
{
    static const QRegularExpression attribute(QStringLiteral(
        R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    QHash<QString, QString> attributes;
    for (auto it = attribute.globalMatch(tagBody); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString value = m.captured(2);
        // capturedStart is -1 for a group that took no part, which picks the form that matched; an
        // empty double-quoted value stays empty.
        if (m.capturedStart(3) >= 0)
            value = m.captured(3);
        else if (m.capturedStart(4) >= 0)
            value = m.captured(4);
        // A repeated name keeps its last value.
        attributes.insert(m.captured(1).toLower(), DecodeEntities(value));
    }
    return attributes;
}

QString ShowAltTextOfMissingPictures(const QString& html,
                                     const std::function<bool(const QString& source)>& canShow)
{
    static const QRegularExpression image(QStringLiteral(R"(<img\b([^>]*)>)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return ReplaceTags(html, image,
                       [&canShow](const QHash<QString, QString>& attributes) -> std::optional<QString> {
                           const QString alt = attributes.value(QStringLiteral("alt"));
                           // An empty alt keeps the tag without asking canShow.
                           if (alt.isEmpty() || canShow(attributes.value(QStringLiteral("src"))))
                               return std::nullopt;
                           // ParseAttributes decoded the alt text, so it is escaped again: alt="a
                           // &amp; b" shows as a & b, and markup in it shows as text.
                           return alt.toHtmlEscaped();
                       });
}

QString MarkMissingPageLinks(const QString& html,
                             const std::function<bool(const QString& href)>& isMissing,
                             const std::function<QString(const QString& href)>& hint)
{
    static const QRegularExpression anchor(QStringLiteral(R"(<a\b([^>]*)>)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Three links to the same href call isMissing once; the cached answer serves the other two.
    QHash<QString, bool> missingByHref;
    QString result;
    qsizetype copied = 0;
    for (auto it = anchor.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString href = ParseAttributes(m.captured(1)).value(QStringLiteral("href"));
        if (href.isEmpty())
            continue;
        auto known = missingByHref.constFind(href);
        if (known == missingByHref.constEnd())
            known = missingByHref.insert(href, isMissing(href));
        if (!*known)
            continue;
        // The tag's own attributes stay as written; the colour and the hover
        // text go after them.
        result += QStringView(html).mid(copied, m.capturedEnd(1) - copied);
        result += QStringLiteral(" style=\"color:%1\" title=\"%2\">")
                      .arg(kMissingLinkColour, hint(href).toHtmlEscaped());
        copied = m.capturedEnd();
    }
    if (copied == 0)
        return html;
    result += QStringView(html).mid(copied);
    return result;
}

QString ReplaceFormButtons(const QString& html,
                           const std::function<QString(const FormButton& button)>& placeholder)
{
    static const QRegularExpression input(QStringLiteral(R"(<input\b([^>]*)>)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return ReplaceTags(html, input, [&placeholder](const QHash<QString, QString>& attributes)
                                        -> std::optional<QString> {
        // A missing type reads as empty and is no button; the type is lower-cased first, so
        // TYPE=Submit counts.
        if (!IsButtonType(attributes.value(QStringLiteral("type")).toLower()))
            return std::nullopt;
        // The placeholder's text goes in unescaped, as HTML.
        return placeholder({attributes.value(QStringLiteral("value")),
                            attributes.value(QStringLiteral("onclick"))});
    });
}

}  // namespace quorvel
