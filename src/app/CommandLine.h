// The program's command line: quorvel [FOLDER] | --help | --version.
// Read before any window exists, so --help and --version work without a
// display.
#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Error, ExportSite, ExportText, Import };
    Action action = Action::Run;
    QString folder;   // Run: the wiki folder given, empty for the default
    QString message;  // Error: what is wrong
    // The exports and the import (ExchangeCommandLine.h): the folder
    // written or read, and their options.
    QString exchangeFolder;
    bool withHistory = false;  // --export-text --history
    bool replace = false;      // --import --replace
};

// `arguments` without the program name. Options Qt itself takes (such as
// -platform NAME) have been removed by the application object before the
// folder is read; --help and --version are read before it exists.
CommandLine ParseCommandLine(const QStringList& arguments);

// True when the arguments ask for --help or --version, which are answered
// before the application object is created.
bool AsksForInformationOnly(const QStringList& arguments);

// `arguments` less the options the GUI toolkit takes for itself (-platform
// NAME, -style=NAME, -reverse, ... with one dash or two), so a command line
// can be judged before the application object, which needs a display,
// exists.
QStringList WithoutToolkitOptions(const QStringList& arguments);

// What tells whether a window can be opened at all.
struct DisplayEnvironment {
    QString display;         // $DISPLAY
    QString waylandDisplay;  // $WAYLAND_DISPLAY
    QString qpaPlatform;     // $QT_QPA_PLATFORM
};
DisplayEnvironment CurrentDisplayEnvironment();
// True when a display is named (or a platform chosen, such as offscreen);
// without one the toolkit would abort, so the program says so instead.
bool DisplayAvailable(const QStringList& arguments, const DisplayEnvironment& environment);
// The terminal's line for a start without a display.
QString NoDisplayText();

QString UsageText();
// "Quorvel 1.1.6"
QString VersionLine();

}  // namespace quorvel
