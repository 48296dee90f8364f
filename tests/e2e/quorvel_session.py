"""Drives the real Quorvel executable from outside, as a person would, through
the desktop accessibility interface (AT-SPI) and xdotool, under an X server
and an accessibility bus that run_stories.sh starts.

A story starts the program on a wiki folder of its own, reads what is on
screen through AT-SPI (accessible names, roles and texts), presses buttons
through their accessible actions, clicks and types with xdotool, and reads
the database file afterwards with sqlite3.
"""
import os
import shutil
import sqlite3
import subprocess
import tempfile
import time

import pyatspi

APP_NAME = "Quorvel"


class StoryFailure(AssertionError):
    pass


def wait_for(predicate, timeout=10.0, interval=0.05, what="condition"):
    """Polls predicate until it returns a true value; raises after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = predicate()
            if value:
                return value
        except StoryFailure:
            raise
        except Exception as error:  # the tree changes while it is read
            last_error = error
        time.sleep(interval)
    raise StoryFailure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))


def walk(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def text_of(accessible):
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


class Session:
    """One run of the program on one wiki folder."""

    def __init__(self, executable, folder=None, keep_folder=None):
        self.executable = executable
        self.folder = folder or tempfile.mkdtemp(prefix="quorvel-e2e-")
        self.process = None

    # --- process -------------------------------------------------------
    def start(self):
        # The program keeps its wiki beside itself: run a copy from the folder.
        program = os.path.join(self.folder, "quorvel")
        if not os.path.exists(program):
            shutil.copy2(self.executable, program)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.pop("QT_QPA_PLATFORM", None)  # a real X window, not offscreen
        self.log_path = os.path.join(self.folder, "program-output.txt")
        # A program that has not reached the accessibility bus after a while
        # is started once more: on a loaded machine the bus registration
        # can be missed. A program that ends by itself fails at once.
        for attempt in (1, 2):
            with open(self.log_path, "ab") as log:
                self.process = subprocess.Popen([program], cwd=tempfile.gettempdir(), env=env,
                                                stdout=log, stderr=subprocess.STDOUT)
            try:
                self.app = wait_for(self._find_app_or_exit, timeout=15,
                                    what="the program on the accessibility bus")
                break
            except StoryFailure:
                if self.exited() or attempt == 2:
                    raise StoryFailure(self._not_started_message())
                self.stop()
        self.window = wait_for(lambda: self.frame(APP_NAME), what="the main window")
        return self

    def _find_app_or_exit(self):
        if self.exited():
            raise StoryFailure(self._not_started_message())
        return self._find_app()

    def _not_started_message(self):
        status = self.process.poll()
        with open(self.log_path, "rb") as log:
            output = log.read().decode(errors="replace")[-2000:]
        state = "still running" if status is None else f"ended with status {status}"
        return f"the program did not reach the accessibility bus ({state}); its output:\n{output}"

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == APP_NAME:
                try:
                    if app.get_process_id() == self.process.pid:
                        return app
                except Exception:
                    return app
        return None

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)

    def exited(self):
        return self.process.poll() is not None

    # --- finding things on screen ---------------------------------------
    def frame(self, caption):
        for accessible in walk(self.app):
            if accessible.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG,
                                        pyatspi.ROLE_ALERT, pyatspi.ROLE_WINDOW) \
                    and accessible.name == caption:
                return accessible
        return None

    def find(self, name, role=None, root=None, showing=True):
        """The first accessible below root with this name (and role)."""
        for accessible in walk(root or self.app):
            if accessible.name != name:
                continue
            if role is not None and accessible.getRole() != role:
                continue
            if showing and not accessible.getState().contains(pyatspi.STATE_SHOWING):
                continue
            return accessible
        return None

    def described(self, description, role=None):
        """The first showing accessible whose description is this text."""
        for accessible in walk(self.app):
            if accessible.description == description and \
                    (role is None or accessible.getRole() == role) and \
                    accessible.getState().contains(pyatspi.STATE_SHOWING):
                return accessible
        return None

    def control(self, name, role=None, timeout=10.0):
        return wait_for(lambda: self.find(name, role), timeout=timeout, what=f"control {name!r}")

    def press(self, name, role=pyatspi.ROLE_PUSH_BUTTON):
        button = self.control(name, role)
        action = button.queryAction()
        action.doAction(0)
        return button

    def is_enabled(self, name, role=None):
        return self.control(name, role).getState().contains(pyatspi.STATE_ENABLED)

    def text(self, name, role=None):
        return text_of(self.control(name, role))

    def wait_text(self, name, predicate, timeout=10.0, role=None):
        return wait_for(lambda: predicate(text_of(self.find(name, role) or self.app)) and True,
                        timeout=timeout, what=f"the text of {name!r}")

    # --- message boxes ---------------------------------------------------
    def message_box(self, caption, timeout=10.0):
        """The open box with this caption: its caption, text and buttons."""
        box = wait_for(lambda: self.frame(caption), timeout=timeout,
                       what=f"message box {caption!r}")
        labels = [a.name for a in walk(box) if a.getRole() == pyatspi.ROLE_LABEL and a.name]
        buttons = [a.name for a in walk(box) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        return box, labels, buttons

    def answer(self, caption, button_name, timeout=10.0):
        box, labels, buttons = self.message_box(caption, timeout)
        for accessible in walk(box):
            if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON and \
                    accessible.name.replace("&", "") == button_name:
                accessible.queryAction().doAction(0)
                wait_for(lambda: self.frame(caption) is None, what=f"box {caption!r} to close")
                return labels
        raise StoryFailure(f"box {caption!r} has no button {button_name!r} (has {buttons})")

    # --- mouse and keyboard ----------------------------------------------
    def click_text(self, name, words, role=None):
        """Clicks the middle of the first occurrence of words in a text control."""
        accessible = self.control(name, role)
        text = accessible.queryText()
        content = text.getText(0, text.characterCount)
        offset = content.find(words)
        if offset < 0:
            raise StoryFailure(f"{words!r} is not in {name!r}: {content[:200]!r}")
        middle = offset + len(words) // 2
        x, y, width, height = text.getCharacterExtents(middle, pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", "--sync", str(x + max(width, 1) // 2), str(y + max(height, 1) // 2))
        xdotool("click", "1")

    def keys(self, *keys):
        xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, words):
        xdotool("type", "--delay", "5", words)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], check=False)

    # --- the database file ------------------------------------------------
    def db(self):
        return sqlite3.connect(os.path.join(self.folder, "quorvel.db3"))

    def rows(self, sql, *params):
        with self.db() as connection:
            return connection.execute(sql, params).fetchall()


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)
