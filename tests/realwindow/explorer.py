"""The shipped explorer (build/vostrel) running on a private desktop against
the simulated driver, driven as a user drives it: windows found by what their
title bars show, nodes and buttons clicked with the pointer, boxes answered
with the keyboard, and everything read back as the accessibility interface
presents it to a screen reader."""

import os
import time

import accessible
import xwindows

TITLE = "Vostrel 2008 - Dalmorrow"
# The tree indents each level by this many pixels; a node's expand button
# stands centred in the indentation just left of its text.
TREE_INDENTATION = 19


def wait_until(condition, what, timeout=20, interval=0.05):
    """The first true value of condition(), polled until the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def eventually(read, expected, timeout=10, interval=0.05):
    """What read() returns once it returns `expected`, or what it returns last
    when the timeout passes first: the program answers the pointer and the
    screen reader in whatever order their messages reach it."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if value == expected or time.monotonic() > deadline:
            return value
        time.sleep(interval)


class Explorer:
    """One run of the program. `library_dir` is the one folder on its library
    search path; `bench` a bench file, or "" for the simulator's own bench."""

    def __init__(self, desktop, build_dir, library_dir, log_path, bench=""):
        self.desktop = desktop
        self.log_path = log_path
        self._handed_out = set()
        self.process = desktop.spawn_program(
            [os.path.join(build_dir, "vostrel")],
            {
                "QT_QPA_PLATFORM": "xcb",
                # The toolkit serves the accessibility bus only when the desktop
                # asks for it, as a screen reader's settings do; this asks.
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "LD_LIBRARY_PATH": library_dir,
                "GPIBSIM_BENCH": bench,
                "GPIBSIM_LOG": log_path,
            },
            "vostrel.log")

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        return False

    def output(self):
        """What the program wrote on its standard output and error."""
        return self.desktop.program_output("vostrel.log")

    def calls(self):
        """The driver's call log, each call cut before its " -> " results."""
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, encoding="utf-8") as log:
            return [line.rstrip("\n").split(" -> ")[0] for line in log]

    def windows(self):
        """The program's windows that the window manager shows now."""
        return [window for window in xwindows.managed_windows()
                if xwindows.process_of(window) == self.process.pid]

    def next_window(self, timeout=20):
        """The next window the program shows, or None if it ends first."""

        def appeared_or_ended():
            fresh = [window for window in self.windows() if window not in self._handed_out]
            if fresh:
                return fresh[0]
            return "ended" if self.process.poll() is not None else None

        window = wait_until(appeared_or_ended, "a window or the program's end", timeout)
        if window == "ended":
            return None
        self._handed_out.add(window)
        return window

    def main_window(self, timeout=20):
        window = self.next_window(timeout)
        if window is None:
            raise AssertionError(f"the program ended without a window:\n{self.output()}")
        return MainWindow(self, window)

    def message_box(self, timeout=20):
        window = self.next_window(timeout)
        if window is None:
            raise AssertionError(f"the program ended without showing a box:\n{self.output()}")
        return MessageBox(self, window)

    def wait_for_end(self, timeout=20):
        """The exit status, once the program has ended without showing any
        further window."""
        window = self.next_window(timeout)
        if window is not None:
            raise AssertionError(f"a window {xwindows.title(window)!r} showed where the program should end")
        return self.process.wait()

    def application(self):
        return wait_until(lambda: accessible.application(self.process.pid),
                          "the program on the accessibility bus")


class Window:
    """One top-level window of the program."""

    def __init__(self, explorer, window):
        self.explorer = explorer
        self.id = window

    @property
    def title(self):
        return xwindows.title(self.id)

    @property
    def frame(self):
        return xwindows.frame_rect(self.id)

    @property
    def client(self):
        return xwindows.client_rect(self.id)

    @property
    def element(self):
        """This window on the accessibility bus: the top-level element that
        covers exactly its client area."""
        client = self.client

        def covering():
            for element in self.explorer.application().children():
                if "showing" in element.states and element.rect == client:
                    return element
            return None

        return wait_until(covering, f"window {self.title!r} on the accessibility bus")

    def is_active(self):
        return xwindows.active_window() == self.id

    def wait_until_active(self):
        wait_until(self.is_active, f"window {self.title!r} to have the focus")

    def is_showing(self):
        return self.id in self.explorer.windows()

    def screenshot(self, path):
        """The whole screen as the user sees it, once this window is drawn."""
        self.explorer.desktop.settled_screenshot(path)

    def screenshot_of_window(self, path):
        """This window alone with its frame, once it is drawn."""
        self.explorer.desktop.settled_screenshot(path, window=self.id)


class MainWindow(Window):
    def tree(self):
        return self.element.only("tree")

    def nodes(self):
        """The tree's nodes the user can see, top to bottom."""
        return self.tree().descendants("table cell")

    def node(self, name):
        return self.tree().only("table cell", name)

    def node_names(self):
        return [node.name for node in self.nodes()]

    def expand(self, name):
        """Opens a node with a click on its expand button."""
        rect = self.node(name).rect
        xwindows.click(rect.x - TREE_INDENTATION / 2, rect.centre[1])
        wait_until(lambda: "expanded" in self.node(name).states, f"node {name!r} to open")

    def expand_all(self):
        """Opens every closed node, from the top down, until none is left."""
        while True:
            closed = [node.name for node in self.nodes()
                      if "expandable" in node.states and "expanded" not in node.states]
            if not closed:
                return
            self.expand(closed[0])

    def click_node(self, name):
        """A click on the node's text."""
        rect = self.node(name).rect
        xwindows.click(rect.x + min(10, rect.width / 2), rect.centre[1])

    def pane(self):
        return self.element.only("text", "Device Properties")

    def pane_lines(self):
        return self.pane().text.rstrip("\n").split("\n")

    def button(self, name):
        return self.element.only("push button", name)

    def click_button(self, name):
        xwindows.click(*self.button(name).rect.centre)

    def focused(self):
        """The names of the widgets that hold the keyboard focus."""
        return [element.name for element in self.element.descendants() if "focused" in element.states]


class MessageBox(Window):
    @property
    def text(self):
        """The message, as the box's label carries it."""
        labels = [label.name for label in self.element.descendants("label") if label.name]
        if len(labels) != 1:
            raise AssertionError(f"expected one message in box {self.title!r}, found {labels}")
        return labels[0]

    def message_rect(self):
        """Where the message stands on the screen."""
        return self.element.only("label", self.text).rect

    def shows_icon(self):
        return bool(self.element.descendants("image"))

    def buttons(self):
        return [button.name for button in self.element.descendants("push button")]

    def dismiss_with_enter(self):
        """Enter, typed once the box has the focus; returns once it is gone."""
        self.wait_until_active()
        xwindows.press_keys("Return")
        wait_until(lambda: not self.is_showing(), f"box {self.title!r} to close")
