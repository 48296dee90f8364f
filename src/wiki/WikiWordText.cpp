/*
 * Trims typed page names and decides how a title goes into generated wiki markup. A title becomes
 * a link when IsLinkableTitle finds no markup or control characters in it; otherwise it is escaped
 * character by character. ListingTitleLink joins those two paths, and StoredPageId tells stored
 * page ids from other id texts.
 */
#include "wiki/WikiWordText.h"

namespace quorvel {

namespace {

bool IsBlankOrControl(QChar c)
{
    const char16_t u = c.unicode();
    // Values up to 0x20 cover the C0 controls and the space, 0x7f to 0x9f cover DEL and C1, and
    // isSpace adds blanks such as the no-break space.
    return u <= 0x20 || (u >= 0x7f && u <= 0x9f) || c.isSpace();
}

}  // namespace

QString TrimWikiWord(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && IsBlankOrControl(name[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(name[end - 1]))
        --end;
    // A name made only of blanks leaves begin equal to end, so the result is empty.
    return name.mid(begin, end - begin);
}

QString PlainWikiLink(const QString& name)
{
    return QStringLiteral("[[") + TrimWikiWord(name) + QStringLiteral("]]");
}

bool IsLinkableTitle(const QString& title)
{
    for (const char* markup : {"[[", "]]", "|", "{{", "}}"})
        if (title.contains(QLatin1String(markup)))
            return false;
    for (const QChar c : title) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

QString EscapedTitleText(const QString& title)
{
    QString text;
    // Each character becomes at most two, '~' and itself, so twice the size is enough; for example
    // "a|b" gives "a~|b".
    text.reserve(title.size() * 2);
    for (const QChar c : title) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
            text += QChar(0xfffd);
        else if (c.isLetterOrNumber() || c == u' ' || c.isSurrogate())
            text += c;
        else
            text += u'~' + QString(c);
    }
    return text;
}

QString ListingTitleLink(const QString& title, const QString& label)
{
    if (!IsLinkableTitle(title))
        return EscapedTitleText(title);
    // The label is built from the title, so it is as safe.
    return QStringLiteral("[[") + title + (label.isEmpty() ? QString() : u'|' + label)
           + QStringLiteral("]]");
}

int StoredPageId(const QString& wikiIdText)
{
    bool ok = false;
    const int id = wikiIdText.toInt(&ok);
    // "12" gives 12; "-1" parses but is not positive, and "" does not parse, so both give 0.
    return ok && id > 0 ? id : 0;
}

}  // namespace quorvel
