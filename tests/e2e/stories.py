"""User stories against the real program in a real X session.

Each story starts the program on a new wiki folder, does what a person
would do, and checks what is on screen (through the accessibility
interface) and what is in the database file afterwards. A failing story
leaves a screenshot in the folder named by QUORVEL_E2E_SHOTS.
"""
import datetime
import os
import pathlib
import re
import sqlite3
import subprocess
import sys
import time
import tempfile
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
MISSING_LINK_COLOUR = "186,0,0"  # the red of links to pages that do not exist
WHAT_LINKS_HERE = "Pages that link to this page"
LINKED_FROM = "Pages linking here"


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

    def colour_of(self, words):
        """The text colour ("r,g,b") the page view draws words in."""
        text = self.session.control(VIEWER).queryText()
        offset = text.getText(0, text.characterCount).find(words)
        if offset < 0:
            raise StoryFailure(f"{words!r} is not in the page view")
        attributes = text.getAttributes(offset + 1)[0]
        for attribute in attributes.split(";"):
            name, _, value = attribute.strip().partition(":")
            if name == "fg-color":
                return value.strip()
        return None

    def click_search_box(self):
        box = self.session.control(SEARCH_BOX, pyatspi.ROLE_TEXT)
        click(box)
        wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), what="the search box focus")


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
        self.click_search_box()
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
        # A link to a page that does not exist is drawn red.
        self.assertEqual(self.colour_of("Story Made Page"), MISSING_LINK_COLOUR)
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
        # Back on Home, the link leads to a page now and is drawn as any other.
        s.press(BACK)
        self.wait_viewer("Welcome to Quorvel")
        self.assertNotEqual(self.colour_of("Story Made Page"), MISSING_LINK_COLOUR)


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
        # The renamed page is on screen behind the confirmation, which
        # counts the links rewritten in Home and the Sandbox.
        box, labels, _ = s.message_box("Page renamed")
        # Its OK button counts down: "OK (10)", "OK (9)", ...
        click(next(a for a in walk(box) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and a.name.replace("&", "").startswith("OK")))
        wait_for(lambda: s.frame("Page renamed") is None, what="the confirmation to close")
        self.assertIn('The page "Getting Started" is now "First Steps".\n'
                      "2 links in 2 pages were rewritten.", [l.replace("\r", "") for l in labels])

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


class EditAndBrowseFromTheKeyboard(Story):
    def test_browser_and_editor_keys(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        s.click_text(VIEWER, "Sandbox")
        self.wait_title("Sandbox")
        # Alt+Left and Alt+Right go back and forward, as in a browser.
        s.keys("alt+Left")
        self.wait_title("Home")
        s.keys("alt+Right")
        self.wait_title("Sandbox")
        s.keys("alt+Left")
        self.wait_title("Home")
        [(old_text,)] = s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1")

        # Ctrl+Y redoes what Ctrl+Z undid; Ctrl+S saves.
        self.edit_and_type(" Kept")
        s.keys("ctrl+z")
        wait_for(lambda: "Kept" not in s.text(EDITOR), what="the undo")
        s.keys("ctrl+y")
        wait_for(lambda: s.text(EDITOR).endswith(" Kept"), what="the redo")
        s.keys("ctrl+s")
        self.wait_mode("VIEWING")
        self.wait_viewer("Kept")
        self.assertEqual(s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1"),
                         [(old_text + " Kept",)])

        # Escape on changed text asks first; No keeps editing, Yes drops it.
        self.edit_and_type(" Dropped")
        s.keys("Escape")
        box, labels, buttons = s.message_box("Cancel edit")
        self.assertIn('Discard your changes to "Home"?', labels)
        # The box stands in the middle of the main window.
        main = next(a for a in walk(s.app) if a.getRole() == pyatspi.ROLE_FRAME)
        centres = [(x + w / 2, y + h / 2) for x, y, w, h in
                   (a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for a in (box, main))]
        self.assertLessEqual(abs(centres[0][0] - centres[1][0]), 2, centres)
        self.assertLessEqual(abs(centres[0][1] - centres[1][1]), 2, centres)
        s.answer("Cancel edit", "No")
        self.assertEqual(self.mode(), "EDITING")
        self.assertIn(" Dropped", s.text(EDITOR))
        s.click_text(EDITOR, "Dropped")  # back into the editor after the box
        s.keys("Escape")
        s.answer("Cancel edit", "Yes")
        self.wait_mode("VIEWING")
        self.assertNotIn("Dropped", self.viewer_text())
        self.assertEqual(s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1"),
                         [(old_text + " Kept",)])


class FindInThePageWhileTyping(Story):
    def selection(self):
        text = self.session.control(VIEWER).queryText()
        if text.getNSelections() == 0:
            return None
        return text.getSelection(0)

    def test_typing_stays_on_the_first_match_and_f3_goes_round(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        content = self.viewer_text().lower()
        first = content.find("wiki")
        second = content.find("wiki", first + 1)
        self.assertGreater(second, first)
        self.click_search_box()
        s.type_text("wiki")
        wait_for(lambda: self.selection() == (first, first + 4),
                 what=f"the first 'wiki' selected (is {self.selection()})")
        s.keys("F3")
        wait_for(lambda: self.selection() == (second, second + 4), what="the second 'wiki'")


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


class AnEditMeetsAnotherProgramsChange(Story):
    THEIRS = "Text saved by another program during the edit."

    def test_save_asks_before_overwriting_and_keeps_the_other_text(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        [(old_text,)] = s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1")
        self.edit_and_type(" Mine, typed by the story.")
        with s.db() as other:
            other.execute("UPDATE WikiPages SET Content=? WHERE wiki_id=1", (self.THEIRS,))
        # The save opens a box: clicked, since the accessible action would
        # wait for the box to close.
        click(s.control(SAVE))
        _, labels, buttons = s.message_box("Page changed")
        self.assertIn("was changed by another program while you were editing it.",
                      " ".join(labels))
        self.assertEqual(sorted(b.replace("&", "") for b in buttons), ["No", "Yes"])
        s.answer("Page changed", "No")
        self.wait_mode("EDITING")
        self.assertEqual(s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1"), [(self.THEIRS,)])
        self.assertIn("Mine, typed by the story.", s.text(EDITOR))

        # The pointer is still on the button: xdotool's "mousemove --sync"
        # to where it already is would wait for a move that never comes.
        xdotool("mousemove", "0", "0")
        click(s.control(SAVE))
        s.answer("Page changed", "Yes")
        self.wait_mode("VIEWING")
        self.wait_viewer("Mine, typed by the story.")
        [(saved,)] = s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1")
        self.assertTrue(saved.endswith(" Mine, typed by the story."))
        history = [row[0] for row in s.rows("SELECT Content FROM WikiPagesHx WHERE wiki_id=1 ORDER BY id")]
        self.assertEqual(history, [old_text, self.THEIRS])


class AKilledProgramOffersItsDraft(Story):
    WORDS = " Typed just before the program was killed."

    def test_kill_while_editing_then_restore_the_draft(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        self.edit_and_type(self.WORDS)
        typed = time.monotonic()

        def draft():
            return s.rows("SELECT Content FROM WikiDrafts")
        # The draft follows the typing after a few seconds.
        wait_for(lambda: any(self.WORDS in row[0] for row in draft()), timeout=15,
                 what="the draft in the wiki file")
        print(f"\n  draft in the file {time.monotonic() - typed:.1f} s after the last key",
              file=sys.stderr)
        s.stop()  # SIGKILL: nothing is saved on the way out
        self.assertNotIn(self.WORDS, s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1")[0][0])

        s.start()
        _, labels, buttons = s.message_box("Unsaved draft", timeout=20)
        self.assertIn('while you were editing the page "Home"', " ".join(labels))
        s.answer("Unsaved draft", "Yes")
        self.wait_mode("EDITING")
        wait_for(lambda: self.WORDS in s.text(EDITOR), what="the draft's text in the editor")
        self.save()
        self.wait_viewer(self.WORDS.strip())
        self.assertTrue(s.rows("SELECT Content FROM WikiPages WHERE wiki_id=1")[0][0].endswith(self.WORDS))
        self.assertEqual(draft(), [])


class APageSavedEmptyIsReachable(Story):
    def test_save_a_new_page_empty_and_follow_its_link(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        self.edit_and_type(" See [[Empty Story Page]].")
        self.save()
        s.click_text(VIEWER, "Empty Story Page")
        s.answer("New WikiWord", "Yes")
        self.wait_mode("ADDING")
        self.save()  # nothing typed: the page is saved with empty text
        self.wait_title("Empty Story Page")
        self.assertEqual(s.rows("SELECT Content FROM WikiPages WHERE WikiWord='Empty Story Page'"),
                         [("",)])

        s.press("Go to Home page")
        self.wait_title("Home")
        xdotool("mousemove", "0", "0")  # away from the link it clicked before
        s.click_text(VIEWER, "Empty Story Page")
        # Found, not offered for creation again: shown under its heading.
        self.wait_title("Empty Story Page")
        self.wait_viewer("Empty Story Page")
        self.assertIsNone(s.frame("New WikiWord"))
        self.assertEqual(len(s.rows("SELECT wiki_id FROM WikiPages WHERE WikiWord='Empty Story Page'")), 1)


class SecondStartOnTheSameFolder(Story):
    def test_a_second_start_leaves_one_window(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        program = os.path.join(s.folder, "quorvel")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.pop("QT_QPA_PLATFORM", None)
        second = subprocess.run([program], cwd=tempfile.gettempdir(), env=env, timeout=30,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.assertEqual(second.returncode, 0, second.stdout.decode(errors="replace"))
        self.assertFalse(s.exited())
        # One program and one main window on the accessibility bus.
        desktop = pyatspi.Registry.getDesktop(0)
        programs = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        self.assertEqual(len([a for a in programs if a is not None and a.name == "Quorvel"]), 1)
        frames = [a for a in walk(s.app) if a.getRole() == pyatspi.ROLE_FRAME and a.name == "Quorvel"]
        self.assertEqual(len(frames), 1)
        self.wait_title("Home")


class HostilePicturesOnHome(Story):
    def test_home_naming_devices_as_pictures_starts_within_its_memory(self):
        s = self.session
        s.start()
        self.wait_viewer("Welcome to Quorvel")
        s.stop()
        with s.db() as connection:
            connection.execute("UPDATE WikiPages SET Content=? WHERE wiki_id=1",
                               ("Hostile {{/proc/self/pagemap|pagemap}} and {{/dev/zero|zero}} end",))
        s.start()
        self.wait_viewer("Hostile")
        self.wait_title("Home")
        with open(f"/proc/{s.process.pid}/status") as status:
            peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        self.assertLess(peak, 100 * 1024, f"peak resident memory {peak} kB")


CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync"]


def chromium(*args):
    """Runs headless Chromium with a new empty profile; returns its output."""
    with tempfile.TemporaryDirectory() as profile:
        done = subprocess.run(["chromium", *CHROMIUM_FLAGS, f"--user-data-dir={profile}", *args],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=90,
                              check=True)
        return done.stdout.decode("utf-8")


class ExportTheSiteAndOpenItInABrowser(Story):
    def test_export_then_open_home_from_disk(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        site = os.path.join(s.folder, "my site")
        caption = "Select a folder for the web site"
        choose_menu(s, "File", "Export as web site...")
        chooser = wait_for(lambda: s.frame(caption), what="the folder chooser")
        set_field(chooser, site)
        press_in(chooser, "OK")
        # The folder is new: a box over the chooser, with its caption, asks
        # to create it.
        confirm = wait_for(lambda: next((a for a in walk(s.app)
                                         if a.getRole() == pyatspi.ROLE_ALERT
                                         and a.name == caption), None),
                           what="the question to create the folder")
        press_in(confirm, "Yes")
        wait_for(lambda: s.frame(caption) is None, what="the chooser to close")
        box, labels, _ = s.message_box("Export", timeout=30)
        self.assertTrue(any(label.startswith("Exported 24 pages") for label in labels), labels)
        press_in(box, "OK")
        wait_for(lambda: s.frame("Export") is None, what="the box to close")

        home = pathlib.Path(site, "Home.html")
        self.assertTrue(home.is_file(), os.listdir(site))
        # The browser reads the page from disk: its text, and its links
        # pointing at the files beside it.
        dom = chromium("--dump-dom", home.as_uri())
        self.assertIn("Welcome to", dom)
        self.assertIn('href="Sandbox.html"', dom)
        shot = os.path.join(SHOTS, "e2e-exported-home.png")
        chromium("--screenshot=" + shot, "--window-size=1024,768", home.as_uri())
        # A drawn page: many colours (text, the blue heading, the logo),
        # not a blank or an error page of one or two.
        colours = subprocess.run(["convert", shot, "-format", "%k", "info:"], check=True,
                                 stdout=subprocess.PIPE).stdout.decode().strip()
        self.assertGreater(int(colours), 50, shot)
        # The logo the page shows was copied beside it.
        self.assertEqual(pathlib.Path(site, "logo.jpg").read_bytes(),
                         pathlib.Path(s.folder, "logo.jpg").read_bytes())


class OpenWhatLinksHere(Story):
    """The pages that link to a page, from the Page menu and the tool button;
    a link written behind the program's back counts as soon as it is there."""

    def linked_from(self):
        return self.session.control(LINKED_FROM).description

    def test_list_the_links_follow_one_and_come_back(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        # Another program adds two pages: one links in other capitals, one
        # only inside preformatted text, which is no link.
        with s.db() as other:
            other.executemany("INSERT INTO WikiPages(WikiWord, Content) VALUES (?, ?)",
                              [("Garden Notes", "Read [[getting started|the guide]] first."),
                               ("Code Notes", "{{{[[Getting Started]]}}}")])
        s.click_text(VIEWER, "Getting Started")
        self.wait_title("Getting Started")
        # Every page with a real link to it: the template's and Garden Notes.
        linking = sum(1 for title, text in s.rows("SELECT WikiWord, Content FROM WikiPages")
                      if "[[getting started" in text.lower() and title != "Code Notes")
        self.assertGreaterEqual(linking, 2)
        wait_for(lambda: self.linked_from() == f"Linked from: {linking}",
                 what=f"the count of {linking} linking pages (is {self.linked_from()!r})")

        choose_menu(s, "Page", "What links here")
        self.wait_title("What links here: Getting Started")
        self.wait_viewer(f"{linking} pages link to Getting Started:")
        self.assertIn("Garden Notes", self.viewer_text())
        self.assertIn("Home", self.viewer_text())
        self.assertNotIn("Code Notes", self.viewer_text())

        s.click_text(VIEWER, "Garden Notes")
        self.wait_title("Garden Notes")
        self.wait_viewer("Read the guide first.")
        # Back builds the list again.
        s.press(BACK)
        self.wait_title("What links here: Getting Started")
        self.wait_viewer("Garden Notes")

        # The tool button lists the links to the page in view.
        s.click_text(VIEWER, "Home")
        self.wait_title("Home")
        s.press(WHAT_LINKS_HERE)
        self.wait_title("What links here: Home")


class RenameAPageLinkedInThreeForms(Story):
    """A page linked as [[Old]], [[old]] and [[Old|text]] is renamed; every
    link leads to it afterwards, and preformatted text keeps its words."""

    LINKING = {
        "Plain Link Page": "Read [[Projects]] now.",
        "Small Letters Page": "Read [[projects]] now.",
        "Labelled Link Page": "Read [[Projects|our work]] now.",
    }
    NOT_A_LINK = "{{{[[Projects]]}}} stays as it is."

    def link_text(self, title):
        """What the link on a page shows: its label, else its target."""
        [(content,)] = self.session.rows("SELECT Content FROM WikiPages WHERE WikiWord=?", title)
        match = re.search(r"\[\[([^\]|]*)(?:\|([^\]]*))?\]\]", content)
        self.assertIsNotNone(match, content)
        return match.group(2) or match.group(1)

    def test_rename_then_follow_each_form_of_link(self):
        s = self.session.start()
        self.wait_viewer("Welcome to Quorvel")
        with s.db() as other:
            other.executemany("INSERT INTO WikiPages(WikiWord, Content) VALUES (?, ?)",
                              list(self.LINKING.items()) + [("Code Page", self.NOT_A_LINK)])
        s.click_text(VIEWER, "Projects")
        self.wait_title("Projects")

        choose_menu(s, "Page", "Rename this page")
        box = wait_for(lambda: s.frame("Rename WikiWord"), what="the input box")
        set_field(box, "Our Projects")
        press_in(box, "Ok")
        wait_for(lambda: s.frame("Rename WikiWord") is None, what="the input box to close")
        self.wait_title("Our Projects")
        # The confirmation counts what was rewritten: the three forms here
        # and the template's own links; its OK button counts down.
        box, labels, _ = s.message_box("Page renamed")
        click(next(a for a in walk(box) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and a.name.replace("&", "").startswith("OK")))
        wait_for(lambda: s.frame("Page renamed") is None, what="the confirmation to close")
        said = " ".join(l.replace("\r", "") for l in labels)
        self.assertIn('The page "Projects" is now "Our Projects".', said)
        counted = re.search(r"(\d+) links? in (\d+) pages? (was|were) rewritten", said)
        self.assertIsNotNone(counted, said)
        self.assertGreaterEqual(int(counted.group(2)), len(self.LINKING) + 1)  # and Home

        s.press(WHAT_LINKS_HERE)
        self.wait_title("What links here: Our Projects")
        for title in self.LINKING:
            self.wait_viewer(title)
        self.assertNotIn("Code Page", self.viewer_text())

        for title, before in self.LINKING.items():
            s.click_text(VIEWER, title)
            self.wait_title(title)
            words = self.link_text(title)
            self.assertEqual(words == "our work", "|" in before, words)
            s.click_text(VIEWER, words)
            wait_for(lambda: self.title().lower() == "our projects",
                     what=f"the renamed page from {title!r} (title {self.title()!r})")
            self.assertEqual(s.rows("SELECT COUNT(*) FROM WikiPages WHERE WikiWord='Projects'"), [(0,)])
            s.press(BACK)
            self.wait_title(title)
            s.press(BACK)
            self.wait_title("What links here: Our Projects")
        self.assertEqual(s.rows("SELECT Content FROM WikiPages WHERE WikiWord='Code Page'"),
                         [(self.NOT_A_LINK,)])


if __name__ == "__main__":
    unittest.main(verbosity=2)
