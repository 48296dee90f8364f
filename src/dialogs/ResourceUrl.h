// Addresses of pages carried inside the executable: "res://" + module file
// name + ["/" + type] + "/" + name, every part percent-encoded. The help
// window names its pages this way and maps the address back to the embedded
// document.
#pragma once

#include <QString>
#include <optional>
#include <variant>

namespace quorvel {

// A resource is named by text ("HELP_HTML") or by a number up to 65535.
using ResourceId = std::variant<QString, unsigned>;

// The resource type of HTML documents.
constexpr unsigned kHtmlResourceType = 23;

// Each UTF-8 byte stays when it is an ASCII letter, a digit, '-', '.' or
// '_'; every other byte becomes '%' and two upper-case hex digits.
QString EncodeUrlPart(const QString& text);

// A name as it is; a number as "#" and its decimal digits ("#23").
QString ResourceIdText(const ResourceId& id);

// "res://<module>[/<type>]/<name>". The module file name and a resource
// name must be non-empty: an empty one is a programming error and raises
// std::invalid_argument.
QString BuildResourceUrl(const QString& moduleFileName, const ResourceId& resourceName,
                         const std::optional<ResourceId>& resourceType = std::nullopt);

// The parts of a resource address, decoded.
struct ResourceAddress {
    QString moduleFileName;
    QString resourceType;  // empty when the address names none
    QString resourceName;
};

// Splits an address built by BuildResourceUrl; nothing for any other text.
std::optional<ResourceAddress> ParseResourceUrl(const QString& url);

}  // namespace quorvel
