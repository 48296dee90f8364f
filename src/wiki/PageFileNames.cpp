/*
 * Turns page titles into file-name stems that common file systems accept. CleanFileStem rewrites
 * refused characters and shapes, and TitleHashText hashes the exact title. PageFileNames counts
 * case-folded titles and folds reserved stems once, so that stem can tell whether the clean stem
 * alone is unique.
 */
#include "wiki/PageFileNames.h"

#include <QByteArray>

namespace quorvel {

namespace {

constexpr int kMaxStemLength = 120;

bool IsRefused(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("/\\:*?\"<>|%").contains(c);
}

// Windows keeps these names for devices, with any extension after them.
bool IsDeviceName(const QString& stem)
{
    static const QStringList kDevices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                         QStringLiteral("AUX"), QStringLiteral("NUL")};
    const QString base = stem.section(u'.', 0, 0).toUpper();
    if (kDevices.contains(base))
        return true;
    // Only COM1 to COM9 and LPT1 to LPT9 count; "COM0" and "COM10" pass unguarded.
    return base.size() == 4 && (base.startsWith(QLatin1String("COM")) ||
                                base.startsWith(QLatin1String("LPT"))) &&
           base[3] >= u'1' && base[3] <= u'9';
}

}  // namespace

QString CleanFileStem(const QString& title)
{
    QString stem;
    stem.reserve(title.size());
    for (QChar c : title)
        stem += IsRefused(c) ? QChar(u'_') : c;
    if (stem.startsWith(u'.'))
        stem[0] = u'_';
    // Each trailing dot or blank becomes '_', so "a. ." gives "a___".
    while (!stem.isEmpty() && (stem.back() == u'.' || stem.back() == u' '))
        stem.back() = u'_';
    if (stem.size() > kMaxStemLength) {
        stem.truncate(kMaxStemLength);
        // Cutting can split a surrogate pair; dropping the lone high half leaves 119 characters.
        if (stem.back().isHighSurrogate())
            stem.chop(1);
    }
    if (stem.isEmpty())
        stem = QStringLiteral("_");
    if (IsDeviceName(stem))
        stem.prepend(u'_');
    return stem;
}

QString TitleHashText(const QString& title)
{
    std::uint32_t hash = 2166136261u;
    for (const char byte : title.toUtf8()) {
        hash ^= std::uint8_t(byte);
        hash *= 16777619u;
    }
    return QStringLiteral("%1").arg(hash, 8, 16, QChar(u'0'));
}

PageFileNames::PageFileNames(const QStringList& titles, const QStringList& reserved)
{
    for (const QString& name : reserved)
        reserved_ << name.toCaseFolded();
    for (const QString& title : titles)
        ++titlesByFoldedCase_[title.toCaseFolded()];
}

QString PageFileNames::stem(const QString& title) const
{
    const QString clean = CleanFileStem(title);
    const bool caseTwin = titlesByFoldedCase_.value(title.toCaseFolded()) > 1;
    const bool taken = reserved_.contains(clean.toCaseFolded());
    if (clean == title && !caseTwin && !taken)
        return clean;
    return clean + u'~' + TitleHashText(title);
}

}  // namespace quorvel
