// The rewriting of a page's HTML before the viewer reads it. The viewer's
// HTML reader differs from a browser in a few ways the page must not show:
// it keeps a line end after <pre>, draws a broken-picture sign for a picture
// it cannot load even when the picture has an alternative text, and draws no
// form controls. Each function here mends one of them on the HTML text.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace quorvel {

// Decodes the common entities and numeric character references of an
// attribute value.
QString DecodeEntities(QString text);

// The attributes of a tag's attribute text, names lower-cased, values with
// entities decoded.
QHash<QString, QString> ParseAttributes(const QString& tagBody);

// A line end right after a <pre> tag belongs to the markup, not to the
// text; the viewer's reader keeps it, so it is removed.
QString DropLineEndAfterPre(const QString& html);

// Each picture that `canShow` says cannot be shown and that has an
// alternative text becomes that text; pictures without one stay.
QString ShowAltTextOfMissingPictures(const QString& html,
                                     const std::function<bool(const QString& source)>& canShow);

// Links to pages that do not exist yet are drawn in this colour (the red
// of the wikis people know) and carry a hover text.
inline const QString kMissingLinkColour = QStringLiteral("#ba0000");

// Marks each link whose href (entities decoded) `isMissing` names a page
// that does not exist: drawn in kMissingLinkColour, with `hint(href)` as
// its hover text. A page links to the same few targets over and over: each
// distinct href is asked once.
QString MarkMissingPageLinks(const QString& html,
                             const std::function<bool(const QString& href)>& isMissing,
                             const std::function<QString(const QString& href)>& hint);

// A push-button input of the page (type button, submit or reset).
struct FormButton {
    QString caption;  // its value attribute
    QString onClick;  // its OnClick attribute
};

// Replaces each push-button input by what `placeholder` gives for it, in
// document order; other inputs stay.
QString ReplaceFormButtons(const QString& html,
                           const std::function<QString(const FormButton& button)>& placeholder);

}  // namespace quorvel
