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
TITLE = "Page title"
BACK = "Back to previously viewed page"
SEARCH_BOX = "Search"
SHOW_HISTORY = "Show page history"
EXIT_HISTORY = "Exit page history"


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


class StartInAnEmptyFolder(Story):
    def test_start_writes_the_wiki_and_shows_home(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        self.wait_title("Home")
        self.assertIsNotNone(s.find("VIEWING"))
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
