// What the search box and its button do with what the user typed. The
// window asks these and runs the viewer find, the search or a redraw.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvel {

// Text changed (txtSearchChange): typing finds in the shown page while the
// incremental option is on, or always while the search button is disabled
// (editing, page history). Otherwise typing does nothing.
bool TypingFindsInPage(bool incrementalSearch, bool searchButtonEnabled);

// SearchAndHighlightText: a text that is blank once trimmed redraws the
// page (removing any selection); any other text is found as typed,
// untrimmed.
enum class HighlightStep { FindText, RedrawPage };
HighlightStep HighlightStepFor(const QString& text);

// The find in the page goes round from the top once when nothing follows
// the caret; the status bar's last panel says so, as browsers do.
inline constexpr const char* kFindWrappedNotice =
    "Reached the end of the page, continued from the top";

// txtSearchKeyPress: Enter (carriage return) searches, only while the
// search button is enabled.
bool KeyStartsSearch(QChar key, bool searchButtonEnabled);

// btnSearchClick: the text WikiSearch gets (the box text trimmed), nothing
// for a blank box, which is ignored without a message.
std::optional<QString> SearchRequestText(const QString& boxText);

// The option menu on the search button's arrow: two pairs of radio items,
// a separator between the pairs.
struct SearchOptionItem {
    const char* name;
    const char* caption;
    bool incrementalPair;  // sets IncrementalSearch, else SearchContents
    bool value;            // the value a click sets; ticked at start when true
};
inline constexpr std::array<SearchOptionItem, 4> kSearchOptionItems = {{
    {"mnuIncrementalSearch", "&Incremental Search", true, true},
    {"mnuNonincrementalSearch", "&Nonincremental search", true, false},
    {"mnuTitlesandContents", "&Titles and Contents", false, true},
    {"mnuTitlesOnly", "Titles &Only", false, false},
}};

}  // namespace quorvel
