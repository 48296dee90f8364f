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

QString UsageText();
// "Quorvel 1.1.6"
QString VersionLine();

}  // namespace quorvel
