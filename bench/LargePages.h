// Large pages a person can write, to time their display: Creole text with
// CR LF line breaks, built to a size in bytes.
#pragma once

#include <cstddef>
#include <string>

enum class LargePageKind {
    Plain,        // paragraphs with emphasis and links
    NestedLists,  // a paragraph and a list nested three deep, over and over
    Table,        // one table, four cells a row
};

// About `bytes` of text of the kind. NestedLists holds one list (with its
// nested lists) per 2 KB; Table rows are about 51 bytes.
std::string LargePageText(LargePageKind kind, std::size_t bytes);

const char* LargePageKindName(LargePageKind kind);
