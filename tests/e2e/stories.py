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

from quorvel_session import Session, StoryFailure, wait_for

EXECUTABLE = os.environ.get("QUORVEL_EXECUTABLE", "build/quorvel")
SHOTS = os.environ.get("QUORVEL_E2E_SHOTS", ".")

VIEWER = "Page view"
TITLE = "Page title"
BACK = "Back to previously viewed page"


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


if __name__ == "__main__":
    unittest.main(verbosity=2)
