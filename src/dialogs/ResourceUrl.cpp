#include "dialogs/ResourceUrl.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <stdexcept>

namespace quorvel {

namespace {

const QString kScheme = QStringLiteral("res://");

bool KeepsItsByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_';
}

bool IsEmptyName(const ResourceId& id)
{
    const QString* name = std::get_if<QString>(&id);
    return name && name->isEmpty();
}

QString Decode(const QString& part)
{
    return QUrl::fromPercentEncoding(part.toLatin1());
}

}  // namespace

QString EncodeUrlPart(const QString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString encoded;
    encoded.reserve(bytes.size() * 3);
    // Example: "a b" gives "a%20b"; each byte of a multi-byte UTF-8 character gets its own %XX.
    for (const char c : bytes) {
        if (KeepsItsByte(c)) {
            encoded += QLatin1Char(c);
        } else {
            // The cast to unsigned keeps bytes above 0x7F from going negative, so both shifts
            // index kHex within 0..15.
            const auto byte = static_cast<unsigned char>(c);
            encoded += u'%';
            encoded += QLatin1Char(kHex[byte >> 4]);
            encoded += QLatin1Char(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

QString ResourceIdText(const ResourceId& id)
{
    if (const unsigned* number = std::get_if<unsigned>(&id))
        return u'#' + QString::number(*number);
    return std::get<QString>(id);
}

QString BuildResourceUrl(const QString& moduleFileName, const ResourceId& resourceName,
                         const std::optional<ResourceId>& resourceType)
{
    if (moduleFileName.isEmpty() || IsEmptyName(resourceName))
        throw std::invalid_argument("BuildResourceUrl: empty module file name or resource name");
    QString url = kScheme + EncodeUrlPart(moduleFileName);
    if (resourceType)
        url += u'/' + EncodeUrlPart(ResourceIdText(*resourceType));
    url += u'/' + EncodeUrlPart(ResourceIdText(resourceName));
    return url;
}

std::optional<ResourceAddress> ParseResourceUrl(const QString& url)
{
    if (!url.startsWith(kScheme, Qt::CaseInsensitive))
        return std::nullopt;
    // Encoded parts hold no '/', so the slashes separate the parts.
    const QStringList parts = url.mid(kScheme.size()).split(u'/');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QString& part : parts) {
        if (part.isEmpty())
            return std::nullopt;
    }
    ResourceAddress address;
    address.moduleFileName = Decode(parts.first());
    address.resourceName = Decode(parts.last());
    if (parts.size() == 3)
        address.resourceType = Decode(parts[1]);
    return address;
}

}  // namespace quorvel
