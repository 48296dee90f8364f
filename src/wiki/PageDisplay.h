// What showing a page row puts on screen, worked out without a window: the
// snapshot fields and the four stamp panels, and the composed document of a
// snapshot.
#pragma once

#include "wiki/PageRows.h"
#include "wiki/PageSnapshot.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace quorvel::markup {
struct OutputFormat;
struct TextHook;
}  // namespace quorvel::markup

namespace quorvel {

// Status-bar panels 1 to 4: "Created: " and the creation day, "by: " and the
// creator, "Updated: " and the update day, "by: " and the last editor. Days
// in the short date format. Every row shows its own stamps, also row 3 when
// a title in other capitals reaches its stored text; the generated What's
// New log sets its panels itself.
std::array<QString, 4> StampPanelTexts(const PageRow& row);

// `page` showing `row` under `title`: id, title and text (CR LF) replaced,
// mode flags kept.
PageSnapshot WithPageRow(PageSnapshot page, const PageRow& row, const QString& title);

// The markup conversion settings the window hands every conversion.
struct MarkupSettings {
    std::uint32_t flags = 0;
    std::int32_t fontSize = 0;
    const markup::TextHook* hooks = nullptr;
    // The HTML format the viewer shows when null; the site export passes a
    // copy of it whose link writer points links at the exported files.
    const markup::OutputFormat* format = nullptr;
};

// The HTML document of the page on screen (heading, special header,
// converted text); nothing when the conversion fails. `resultCode`, when
// given, receives the conversion's result (markup::MarkupOutputTooLarge for a page
// whose HTML would pass the output ceiling).
std::optional<QByteArray> ComposePageDocument(const PageSnapshot& page,
                                              const MarkupSettings& settings,
                                              std::int32_t* resultCode = nullptr);

// The page's heading and special header without its text: what the viewer
// shows for a page it cannot display.
QByteArray EmptyPageDocument(const PageSnapshot& page);

}  // namespace quorvel
