"""User stories against the real program in a real X session.

Each story starts the program on a new wiki folder, does what a person
would do, and checks what is on screen (through the accessibility
interface) and what is in the database file afterwards. A failing story
leaves a screenshot in the folder named by QUORVEL_E2E_SHOTS.
"""
import datetime
import os
import pathlib
import sqlite3
import sys
import unittest

import pyatspi

from quorvel_session import Session, StoryFailure, text_of, wait_for, walk, xdotool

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


def click(accessible):
    """Clicks the middle of a control found through the accessibility
    interface. Used for whatever opens a modal dialog: the program answers an
    accessible action only after the action's handler returns, which a modal
    dialog holds up until it closes."""
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
    xdotool("click", "1")


def choose_menu(session, menu, item):
    """Opens a menu of the menu bar through its accessible action and
    chooses one of its items."""
    bar_item = wait_for(lambda: session.find(menu, pyatspi.ROLE_MENU_ITEM),
                        what=f"the menu {menu!r}")
    bar_item.queryAction().doAction(0)
    entry = wait_for(lambda: session.find(item, pyatspi.ROLE_MENU_ITEM),
                     what=f"the menu item {item!r}")
    click(entry)


def set_field(dialog, text):
    """Replaces the text of the (first) editable field of an open dialog."""
    field = wait_for(lambda: next((a for a in walk(dialog) if a.getRole() == pyatspi.ROLE_TEXT), None),
                     what="the dialog's text field")
    field.queryEditableText().setTextContents(text)
    wait_for(lambda: text_of(field) == text, what=f"{text!r} in the field")
    return field


def press_in(dialog, name):
    """Clicks the button of an open dialog by its name ("&" ignored)."""
    for accessible in walk(dialog):
        if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON and \
                accessible.name.replace("&", "") == name:
            click(accessible)
            return
    raise StoryFailure(f"no button {name!r} in {dialog.name!r}")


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


class GoToWithCompletion(Story):
    def test_type_part_of_a_title_in_other_case_and_take_the_completion(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        choose_menu(s, "Page", "Go To page...")
        box = wait_for(lambda: s.frame("GoTo WikiWord"), what="the Go To box")
        field = wait_for(lambda: next((a for a in walk(box) if a.getRole() == pyatspi.ROLE_TEXT), None),
                         what="the Go To field")
        wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), what="the field's focus")
        s.type_text("gETTING")
        # The best completion fills the field, as the wiki writes the title.
        wait_for(lambda: text_of(field) == "Getting Started", what="the completion in the field")
        s.keys("Return")
        wait_for(lambda: s.frame("GoTo WikiWord") is None, what="the Go To box to close")
        self.wait_title("Getting Started")
        self.wait_viewer("Pages that help you find your way")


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
        # The text from before the save is in the page history.
        s.press(SHOW_HISTORY)
        self.wait_title("Edit history: Home")
        s.click_text(VIEWER, "to view a previous version")
        s.keys("Tab")
        s.keys("Return")
        wait_for(lambda: self.title().startswith("Home (as appeared on "),
                 what="the earlier version's title")
        self.wait_viewer("Welcome to Quorvel")
        self.assertNotIn("Typed by the story.", self.viewer_text())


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


class RenameAPageAndFollowALink(Story):
    def test_rename_then_follow_a_link_to_the_new_name(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        s.click_text(VIEWER, "Getting Started")
        self.wait_title("Getting Started")

        choose_menu(s, "Page", "Rename this page")
        box = wait_for(lambda: s.frame("Rename WikiWord"), what="the input box")
        labels = [a.name for a in walk(box) if a.getRole() == pyatspi.ROLE_LABEL]
        self.assertIn('Rename "Getting Started" to', labels)
        buttons = [a.name.replace("&", "") for a in walk(box)
                   if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        self.assertEqual(sorted(buttons), ["Cancel", "Ok"])
        field = set_field(box, "First Steps")
        self.assertEqual(field.name, 'Rename "Getting Started" to')
        press_in(box, "Ok")
        wait_for(lambda: s.frame("Rename WikiWord") is None, what="the input box to close")
        self.wait_title("First Steps")

        # Home's link was rewritten: following it leads to the renamed page.
        s.press(BACK)
        self.wait_title("Home")
        self.wait_viewer("First Steps")
        s.click_text(VIEWER, "First Steps")
        self.wait_title("First Steps")
        self.assertEqual(s.rows("SELECT WikiWord FROM WikiPages WHERE wiki_id=4"), [("First Steps",)])
        home = s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1")[0][0]
        self.assertIn("* [[First Steps]]", home)
        self.assertNotIn("[[Getting Started]]", home)


class BackUpIntoANewFolder(Story):
    def backup_into(self, folder, expect_confirmation):
        s = self.session
        choose_menu(s, "File", "Backup database")
        chooser = wait_for(lambda: s.frame("Select backup folder"), what="the folder chooser")
        set_field(chooser, folder)
        press_in(chooser, "OK")
        if expect_confirmation:
            # A box over the chooser, with the chooser's caption.
            box = wait_for(lambda: next((a for a in walk(s.app)
                                         if a.getRole() == pyatspi.ROLE_ALERT
                                         and a.name == "Select backup folder"), None),
                           what="the confirmation box")
            labels = [a.name for a in walk(box) if a.getRole() == pyatspi.ROLE_LABEL]
            buttons = [a.name.replace("&", "") for a in walk(box)
                       if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            self.assertTrue(any(f'"{folder}" does not exist' in label for label in labels), labels)
            self.assertEqual(sorted(buttons), ["No", "Yes"])
            press_in(box, "Yes")
        wait_for(lambda: s.frame("Select backup folder") is None, what="the chooser to close")

    def test_backup_twice_into_a_new_folder(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        folder = os.path.join(s.folder, "saved", "wiki backups")
        self.backup_into(folder, expect_confirmation=True)
        box, labels, buttons = s.message_box("Backup")
        self.assertIn("Database backup successful.", labels)
        self.assertEqual([b.replace("&", "") for b in buttons], ["OK"])
        press_in(box, "OK")
        wait_for(lambda: s.frame("Backup") is None, what="the box to close")
        today = datetime.date.today()
        backup = os.path.join(folder, f"{today.month}_{today.day}_quorvel.db3")
        self.assertTrue(os.path.isfile(backup), os.listdir(folder))
        with sqlite3.connect(backup) as copy:
            self.assertEqual(copy.execute("SELECT WikiWord FROM WikiPages WHERE wiki_id=1").fetchall(),
                             [("Home",)])
        first = pathlib.Path(backup).read_bytes()

        self.backup_into(folder, expect_confirmation=False)
        box, labels, buttons = s.message_box("Duplicate file")
        self.assertIn("Database has already been backed up today.", labels)
        s.answer("Duplicate file", "OK")
        self.assertEqual(pathlib.Path(backup).read_bytes(), first)


if __name__ == "__main__":
    unittest.main(verbosity=2)
