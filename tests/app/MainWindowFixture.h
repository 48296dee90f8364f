// The main window on the template wiki in a temporary folder, with every
// modal interaction going to a scripted prompter. A test adds its pages to
// `wiki`, queues answers on `prompter`, then calls Start(); a test that sets
// the window up before it shows (read-only, a draft in the file) calls
// Create() and Show() with its own steps between them.
#pragma once

#include "app/PageViewer.h"
#include "app/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "support/WikiFixture.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace quorvel::test {

class MainWindowFixture : public ::testing::Test {
public:  // tables of steps reach the fixture from lambdas
    void Create() { window = std::make_unique<TfrmMain>(wiki.folder()); }

    // Shows the window and lets it finish its start (first page, draft offer).
    void Show()
    {
        window->show();
        QApplication::processEvents();
    }

    void Start()
    {
        Create();
        Show();
    }

    // Follows a link as a click in the viewer does. The window leaves the
    // click unhandled so the viewer can still scroll to an in-page anchor.
    void Follow(const QString& target)
    {
        bool handled = false;
        window->NewHtmlOutputHotSpotClick(target, &handled);
        EXPECT_FALSE(handled) << target.toStdString();
    }

    void Trigger(Command command) { window->Action(command)->trigger(); }

    // The page the window holds: its id, title and markup text.
    QString Id() const { return window->Snapshot().wikiId; }
    QString Title() const { return window->Snapshot().title; }
    QString EditorText() const { return window->Snapshot().text; }
    bool Editing() const { return window->Snapshot().isEditing; }
    // What the reader sees of the page in the viewer, as plain text.
    QString Shown() const { return window->NewHtmlOutput->toPlainText(); }
    QString Panel(int n) const { return window->StatusBar1->panelText(n); }
    int HistoryIndex() const { return window->BrowseHistoryState().HistoryIndex(); }

    WikiFile wiki{WikiFile::Start::Template};
    ScriptedPrompter prompter;
    ScopedPrompter installed{prompter};
    std::unique_ptr<TfrmMain> window;
};

}  // namespace quorvel::test
