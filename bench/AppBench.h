// The pieces the program benchmark's actions share, so that a file of its
// own can add actions: the window on the generated wiki, the clocks and the
// printed rows. Each action runs through the window's own handler, timed up
// to the viewer having laid the page out and painted it.
#pragma once

#include <QString>

#include <functional>
#include <string>

namespace quorvel {
class Database;
class ScriptedPrompter;
class TfrmMain;
}  // namespace quorvel

namespace appbench {

constexpr double kFrameMs = 16;

// The window on the wiki, and what answers its boxes.
struct AppBench {
    quorvel::TfrmMain& window;
    quorvel::Database& db;  // the window's own connection
    quorvel::ScriptedPrompter& prompter;
    QString folder;  // the wiki folder
    int pages = 0;   // generated pages
};

// Best and median of repeated runs, in milliseconds.
struct Figure {
    double best = 0;
    double median = 0;
};

// Waits until the viewer has laid out its whole document and painted what
// is in view: the end of every action shown.
void FinishDisplay(quorvel::TfrmMain& window);

// Paints what is in view and lets the event loop turn once: the page as the
// user first sees it. A long page's rest may still be read in behind.
void DrawFirstScreen(quorvel::TfrmMain& window);

// `prepare`, when given, runs before each round outside the clock.
Figure Time(int rounds, const std::function<void()>& work, const std::function<void()>& prepare = {});

// The action and its bare-SQLite counterpart in the same rounds, one after
// the other (prepare, action, bare), so both meet the same load of the
// machine. Returns the action's figure and the bare statement's median.
struct Paired {
    Figure action;
    double bareMedian = 0;
    double ratio() const { return action.median / bareMedian; }
};
Paired Interleave(int rounds, const std::function<void()>& prepare,
                  const std::function<void()>& action, const std::function<void()>& bare);

// One printed row: name, best and median, the goal and whether the median
// meets it, and a note.
void PrintRow(const char* name, const Figure& f, const std::string& goal, bool met,
              const std::string& note = {});

std::string Format(const char* format, double value);

// The plain statement with every index of WikiPages left out: the scan the
// action stood for before the indexes.
std::string WithoutIndexes(const char* sql);

}  // namespace appbench
