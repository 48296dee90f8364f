"""User stories against the real program in a real X session.

Each story starts the program on a new wiki folder, does what a person
would do, and checks what is on screen (through the accessibility
interface) and what is in the database file afterwards. A failing story
leaves a screenshot in the folder named by QUORVEL_E2E_SHOTS.
"""
import os
import sys
import unittest

import pyatspi

from quorvel_session import Session, StoryFailure, wait_for, xdotool

EXECUTABLE = os.environ.get("QUORVEL_EXECUTABLE", "build/quorvel")
SHOTS = os.environ.get("QUORVEL_E2E_SHOTS", ".")

VIEWER = "Page view"
EDITOR = "Page text"
TITLE = "Page title"
MODE = "Page mode"
BACK = "Back to previously viewed page"
SEARCH_BOX = "Search"
SHOW_HISTORY = "Show page history"
EXIT_HISTORY = "Exit page history"
EDIT = "Edit current page"
SAVE = "Save edits"


class Story(unittest.TestCase):
    def setUp(self):
        self.session = Session(EXECUTABLE)

    def tearDown(self):
        result = getattr(getattr(self, "_outcome", None), "result", None)
        problems = (result.failures + result.errors) if result is not None else []
        failed = any(test is self for test, _ in problems)
        if failed:
            self.session.screenshot(os.path.join(SHOTS, f"e2e-{self._testMethodName}.png"))
        self.session.stop()

    def viewer_text(self):
        return self.session.text(VIEWER)

    def wait_viewer(self, words, timeout=10.0):
        wait_for(lambda: words in self.viewer_text(), timeout=timeout,
                 what=f"{words!r} in the page view")

    def title(self):
        label = wait_for(lambda: self.session.described(TITLE), what="the page title")
        return label.name

    def wait_title(self, title):
        wait_for(lambda: self.title() == title, what=f"the title {title!r} (is {self.title()!r})")

    def mode(self):
        # A status panel is named for what it is; its text is its description.
        return self.session.control(MODE).description

    def wait_mode(self, mode):
        wait_for(lambda: self.mode() == mode, what=f"the mode {mode!r}")

    def edit_and_type(self, words):
        """Edit pressed on the tool bar, the words typed at the end of the text."""
        s = self.session
        s.press(EDIT)
        self.wait_mode("EDITING")
        s.control(EDITOR)
        s.keys("ctrl+End")
        s.type_text(words)
        wait_for(lambda: words in s.text(EDITOR), what=f"{words!r} in the editor")

    def save(self):
        self.session.press(SAVE)
        self.wait_mode("VIEWING")


class StartInAnEmptyFolder(Story):
    def test_start_writes_the_wiki_and_shows_home(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        self.wait_title("Home")
        self.assertEqual(self.mode(), "VIEWING")
        self.assertTrue(os.path.exists(os.path.join(s.folder, "quorvel.db3")))
        self.assertTrue(os.path.exists(os.path.join(s.folder, "logo.jpg")))
        self.assertEqual(s.rows("SELECT WikiWord FROM WikiPages WHERE wiki_id=1"), [("Home",)])


class FollowALinkAndComeBack(Story):
    def test_link_then_back(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        s.click_text(VIEWER, "Sandbox")
        self.wait_title("Sandbox")
        self.wait_viewer("Sandbox")
        s.press(BACK)
        self.wait_title("Home")
        self.wait_viewer("Welcome to Quorvel")


class SearchAndOpenAResult(Story):
    def test_type_a_word_press_enter_and_follow_a_result(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        box = s.control(SEARCH_BOX, pyatspi.ROLE_TEXT)
        x, y, width, height = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
        xdotool("click", "1")
        wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), what="the search box focus")
        s.type_text("sandbox")
        s.keys("Return")
        self.wait_title("Search Results")
        self.wait_viewer("Sandbox")
        s.click_text(VIEWER, "Sandbox")
        self.wait_title("Sandbox")
        self.wait_viewer("This Sandbox is a place you may experiment")
        # Back returns to the results, built again from the search box.
        s.press(BACK)
        self.wait_title("Search Results")


class ReadAnEarlierVersion(Story):
    HISTORY_ID = 4711

    def test_open_page_history_and_read_a_version(self):
        s = self.session
        # First start writes the template wiki; an earlier version of
        # "Getting Started" is then put into it, as a save would have kept it.
        s.start()
        self.wait_viewer("Welcome to Quorvel")
        s.stop()
        with s.db() as connection:
            connection.execute(
                "INSERT INTO WikiPagesHx (id, wiki_id, WikiWord, Content, UpdatedBy, UpdatedByDate)"
                " VALUES (?, 4, 'Getting Started', ?, 'ann', 2455570.5)",
                (self.HISTORY_ID, "An earlier text of this page, kept by a save."))
        s.start()
        self.wait_viewer("Welcome to Quorvel")
        s.click_text(VIEWER, "Getting Started")
        self.wait_title("Getting Started")
        s.press(SHOW_HISTORY)
        self.wait_title("Edit history: Getting Started")
        self.wait_viewer("Click on Page ID to view a previous version.")
        self.assertFalse(s.is_enabled(BACK))
        # Text positions inside tables are not reported reliably, so the
        # row's link is reached from the keyboard: the only link of the list.
        s.click_text(VIEWER, "to view a previous version")
        s.keys("Tab")
        s.keys("Return")
        wait_for(lambda: self.title().startswith("Getting Started (as appeared on "),
                 what="the version's title")
        self.wait_viewer("An earlier text of this page, kept by a save.")
        s.press(EXIT_HISTORY)
        self.wait_title("Getting Started")
        wait_for(lambda: "An earlier text" not in self.viewer_text(), what="the current text")
        self.assertTrue(s.is_enabled(BACK))


class EditAndSaveAPage(Story):
    def test_edit_home_type_save(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        [(old_text,)] = s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1")
        self.edit_and_type(" Typed by the story.")
        # While editing the history button is the save button.
        self.assertIsNotNone(s.control(SAVE))
        self.assertIsNone(s.find(VIEWER))  # the viewer is out of sight
        self.save()
        self.wait_viewer("Typed by the story.")
        self.wait_title("Home")
        [(new_text,)] = s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1")
        self.assertTrue(new_text.endswith(" Typed by the story."))
        self.assertEqual(s.rows("SELECT Content, WikiWord FROM WikiPagesHx WHERE wiki_id=1"),
                         [(old_text, "Home")])


class CreateAPageFromALinkToAMissingOne(Story):
    def test_link_yes_type_save(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        self.edit_and_type(" See [[Story Made Page]].")
        self.save()
        self.wait_viewer("Story Made Page")
        s.click_text(VIEWER, "Story Made Page")
        _, labels, buttons = s.message_box("New WikiWord")
        shown = " ".join(labels)
        self.assertIn('WikiWord "Story Made Page" does not exist.', shown)
        self.assertIn("Do you wish to create a new page?", shown)
        self.assertEqual(sorted(b.replace("&", "") for b in buttons), ["No", "Yes"])
        s.answer("New WikiWord", "Yes")
        self.wait_mode("ADDING")
        self.wait_title("Story Made Page")
        self.assertEqual(s.text(EDITOR), "")
        s.type_text("A page the story made.")
        wait_for(lambda: "story made" in s.text(EDITOR), what="the typed text")
        self.save()
        self.wait_viewer("A page the story made.")
        self.assertEqual(s.rows("SELECT Content FROM WikiPages WHERE WikiWord='Story Made Page'"),
                         [("A page the story made.",)])


if __name__ == "__main__":
    unittest.main(verbosity=2)
