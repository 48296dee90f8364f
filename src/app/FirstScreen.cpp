/*
 * Cuts an HTML document short for a quick first display. It finds the body, searches for a line
 * end from bodyChars characters into the body, and keeps the first one not inside a tag.
 * Everything from "</body>" on is then appended.
 */
#include "app/FirstScreen.h"

namespace quorvel {

QString FirstScreenOf(const QString& html, qsizetype bodyChars)
{
    const qsizetype bodyTag = html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    const qsizetype bodyStart = bodyTag < 0 ? -1 : html.indexOf(u'>', bodyTag);
    const qsizetype bodyEnd = html.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    // The body holds bodyEnd - bodyStart - 1 characters. When that is bodyChars or fewer, the
    // empty result means the whole document is shown.
    if (bodyStart < 0 || bodyEnd < bodyStart || bodyEnd - bodyStart - 1 <= bodyChars)
        return {};
    qsizetype cut = html.indexOf(u'\n', bodyStart + 1 + bodyChars);
    while (cut >= 0 && cut < bodyEnd) {
        // Inside a tag when its last '<' comes after its last '>'.
        if (html.lastIndexOf(u'<', cut) <= html.lastIndexOf(u'>', cut))
            return html.left(cut) + html.mid(bodyEnd);
        cut = html.indexOf(u'\n', cut + 1);
    }
    return {};
}

}  // namespace quorvel
