// The boxes of the exports and the import: the summary at the end, the
// question whether to replace pages whose titles are taken, and a folder
// that could not be made.
#pragma once

#include "interaction/Prompter.h"

#include <QString>

namespace quorvel {

// The longest list a summary box shows; the rest is counted.
constexpr int kSummaryLines = 20;

// "Export" or "Import" with the summary text (cut after kSummaryLines
// lines, "... and N more" after them); an error icon when `failed`.
MessageBoxRequest ExportSummaryMessage(const QString& summary, bool failed);
MessageBoxRequest ImportSummaryMessage(const QString& summary, bool failed);

// Asked before an import when `count` notes have titles already in the
// wiki: Yes replaces their text (the old text kept in the history), No
// leaves those pages alone. No is the default.
MessageBoxRequest ReplaceTitlesQuestion(int count);

// Asked before the plain-text export: Yes writes the history too.
MessageBoxRequest TextHistoryQuestion();

// The chosen folder could not be created.
MessageBoxRequest ExportFolderNotCreatedMessage(const QString& folder, const QString& reason);

}  // namespace quorvel
