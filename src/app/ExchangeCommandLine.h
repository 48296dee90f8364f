// The command-line exports and import, which run without a window:
//   quorvel --export-site DIR [WIKI-FOLDER]
//   quorvel --export-text DIR [--history] [WIKI-FOLDER]
//   quorvel --import DIR [--replace] [WIKI-FOLDER]
#pragma once

#include "app/CommandLine.h"

#include <QStringList>

#include <optional>

namespace quorvel {

// True when the arguments name one of the three commands (before "--").
bool AsksForExchange(const QStringList& arguments);

// The command line of an exchange: its action, DIR, the wiki folder and
// the options; an Error line for a malformed one. Nothing when the
// arguments name no exchange.
std::optional<CommandLine> ParseExchangeCommandLine(const QStringList& arguments);

// The usage lines of the three commands, for the program's usage text.
QString ExchangeUsageText();

// Runs the exchange on the terminal: opens the wiki of the line's folder
// (the import writes the template first into a folder that has none),
// prints a progress line on a terminal during long exports and the summary
// at the end. Returns the exit code: 0 done, 1 failed or cancelled.
// Needs the application object (for the executable's folder).
int RunExchange(const CommandLine& line);

}  // namespace quorvel
