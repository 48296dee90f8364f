#include "wiki/WikiWordText.h"

namespace quorvel {

namespace {

bool IsBlankOrControl(QChar c)
{
    const char16_t u = c.unicode();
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
    return name.mid(begin, end - begin);
}

QString PlainWikiLink(const QString& name)
{
    return QStringLiteral("[[") + TrimWikiWord(name) + QStringLiteral("]]");
}

int StoredPageId(const QString& wikiIdText)
{
    bool ok = false;
    const int id = wikiIdText.toInt(&ok);
    return ok && id > 0 ? id : 0;
}

}  // namespace quorvel
