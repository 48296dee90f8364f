// Reading the command line: quorvel [FOLDER] | --help | --version.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, Cases)
{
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
        EXPECT_EQ(line.message.isEmpty(), c.action != Action::Error);
    }
}

TEST(CommandLine, InformationOnlyIsAnsweredBeforeAnyWindow)
{
    EXPECT_TRUE(AsksForInformationOnly({"--version"}));
    EXPECT_TRUE(AsksForInformationOnly({"folder", "--help"}));
    EXPECT_FALSE(AsksForInformationOnly({"folder"}));
    EXPECT_FALSE(AsksForInformationOnly({"--", "--help"}));  // a folder named --help
    EXPECT_EQ(VersionLine(), QStringLiteral("Quorvel 1.1.6"));
    EXPECT_TRUE(UsageText().startsWith(QStringLiteral("Usage: quorvel [FOLDER]\n")));
}

TEST(CommandLine, ToolkitOptionsAreLeftOutBeforeJudgingTheRest)
{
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
    EXPECT_EQ(ParseCommandLine(WithoutToolkitOptions({"-platform", "offscreen", "--bogus"})).action,
              Action::Error);
}

TEST(CommandLine, ADisplayIsNamedByTheEnvironmentOrAnOption)
{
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
