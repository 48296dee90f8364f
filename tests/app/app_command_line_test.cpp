// Reading the command line: quorvel [FOLDER] | --help | --version.
#include "app/CommandLine.h"
#include "app/ExchangeCommandLine.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, Cases)
{
    // Each case gives the arguments, the action expected and the folder expected. The cases cover
    // these rules: "--" ends the options, so "-odd name" is a folder; "--version" wins even after
    // a folder; two folders, an unknown option, or an empty folder are errors.
    const struct {
        QStringList arguments;
        Action action;
        QString folder;
    } cases[] = {
        {{}, Action::Run, {}},
        {{"/srv/wiki"}, Action::Run, "/srv/wiki"},
        {{"--", "-odd name"}, Action::Run, "-odd name"},
        {{"--help"}, Action::ShowHelp, {}},
        {{"-h"}, Action::ShowHelp, {}},
        {{"wiki", "--version"}, Action::ShowVersion, {}},
        {{"-v"}, Action::ShowVersion, {}},
        {{"--frobnicate"}, Action::Error, {}},
        {{"one", "two"}, Action::Error, {}},
        {{""}, Action::Error, {}},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.folder, c.folder) << c.arguments.join(u' ').toStdString();
        // The message is empty exactly when the action is not Error, so every error case carries a
        // text and no other case does.
        EXPECT_EQ(line.message.isEmpty(), c.action != Action::Error);
    }
}

TEST(CommandLine, ExportsAndImportTakeAFolderAndTheirOwnOptions)
{
    // Each export or import option takes the next argument as its exchange folder. The wiki folder
    // can come before or after it, or after "--". "--history" belongs only to text export and
    // "--replace" only to import. Any other mix, a missing or empty exchange folder, two exchange
    // actions or two wiki folders give Error.
    const struct {
        QStringList arguments;
        Action action;
        QString exchangeFolder;
        QString folder;
        bool history;
        bool replace;
    } cases[] = {
        {{"--export-site", "out"}, Action::ExportSite, "out", {}, false, false},
        {{"--export-site", "out", "/srv/wiki"}, Action::ExportSite, "out", "/srv/wiki", false, false},
        {{"/srv/wiki", "--export-text", "txt", "--history"}, Action::ExportText, "txt", "/srv/wiki",
         true, false},
        {{"--import", "notes", "--replace"}, Action::Import, "notes", {}, false, true},
        {{"--import", "notes", "--", "-wiki"}, Action::Import, "notes", "-wiki", false, false},
        {{"--export-site"}, Action::Error, {}, {}, false, false},
        {{"--export-site", ""}, Action::Error, {}, {}, false, false},
        {{"--export-site", "a", "--import", "b"}, Action::Error, {}, {}, false, false},
        {{"--export-site", "a", "--history"}, Action::Error, {}, {}, false, false},
        {{"--export-text", "a", "--replace"}, Action::Error, {}, {}, false, false},
        {{"--import", "a", "--bogus"}, Action::Error, {}, {}, false, false},
        {{"--import", "a", "one", "two"}, Action::Error, {}, {}, false, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        const std::string name = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.action, c.action) << name;
        EXPECT_EQ(line.exchangeFolder, c.exchangeFolder) << name;
        EXPECT_EQ(line.folder, c.folder) << name;
        EXPECT_EQ(line.withHistory, c.history) << name;
        EXPECT_EQ(line.replace, c.replace) << name;
        EXPECT_EQ(line.message.isEmpty(), c.action != Action::Error) << name;
    }
    // After "--", "--import" is a folder name, so no exchange is asked for.
    EXPECT_FALSE(AsksForExchange({"--", "--import"}));  // a folder named --import
    // The usage text must list the exchange option with its argument and point to the matching
    // menu item.
    EXPECT_TRUE(UsageText().contains("--export-site DIR"));
    EXPECT_TRUE(UsageText().contains("File > Export as web site..."));
}

TEST(CommandLine, InformationOnlyIsAnsweredBeforeAnyWindow)
{
    EXPECT_TRUE(AsksForInformationOnly({"--version"}));
    // "--help" counts even after a folder, so help and version are answered without opening any
    // wiki.
    EXPECT_TRUE(AsksForInformationOnly({"folder", "--help"}));
    EXPECT_FALSE(AsksForInformationOnly({"folder"}));
    EXPECT_FALSE(AsksForInformationOnly({"--", "--help"}));  // a folder named --help
    // The exact version line is checked, so changing the version means changing this test.
    EXPECT_EQ(VersionLine(), QStringLiteral("Quorvel 1.1.6"));
    EXPECT_TRUE(UsageText().startsWith(QStringLiteral("Usage: quorvel [FOLDER]\n")));
}

TEST(CommandLine, ToolkitOptionsAreLeftOutBeforeJudgingTheRest)
{
    // Each case gives the arguments and what is left once the toolkit's own options are removed.
    // "-platform" and "--style" take the next argument with them, "--platform=xcb" carries its
    // value inline, and "-reverse" stands alone. "-plat" is not recognised and stays. After "--",
    // nothing is removed.
    const struct {
        QStringList arguments;
        QStringList kept;
    } cases[] = {
        {{"-platform", "offscreen", "wiki"}, {"wiki"}},
        {{"--platform=xcb", "-reverse", "--style", "fusion"}, {}},
        {{"-qwindowgeometry", "640x480+0+0", "--bogus"}, {"--bogus"}},
        {{"--", "-platform", "x"}, {"--", "-platform", "x"}},  // a folder named -platform
        {{"-plat"}, {"-plat"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutToolkitOptions(c.arguments), c.kept) << c.arguments.join(u' ').toStdString();
    // Removing the toolkit options must not hide an unknown option: "--bogus" still gives Error.
    EXPECT_EQ(ParseCommandLine(WithoutToolkitOptions({"-platform", "offscreen", "--bogus"})).action,
              Action::Error);
}

TEST(CommandLine, ADisplayIsNamedByTheEnvironmentOrAnOption)
{
    // A display counts as available when any one of the three environment values is set, or when a
    // platform or display option is given. After "--", "-platform" is a folder and does not count,
    // and a folder alone names no display.
    const struct {
        DisplayEnvironment environment;
        QStringList arguments;
        bool available;
    } cases[] = {
        {{}, {}, false},
        {{":0", {}, {}}, {}, true},
        {{{}, "wayland-0", {}}, {}, true},
        {{{}, {}, "offscreen"}, {}, true},
        {{}, {"-platform", "offscreen"}, true},
        {{}, {"--display=:1"}, true},
        {{}, {"--", "-platform"}, false},
        {{}, {"wiki"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayAvailable(c.arguments, c.environment), c.available)
            << c.arguments.join(u' ').toStdString() << " " << c.environment.display.toStdString();
}

}  // namespace
}  // namespace quorvel
