"""The explorer's real window as a user meets it: the shipped program on a
private virtual desktop with a window manager, against the simulated driver,
driven with the pointer and the keyboard and read through the accessibility
interface. Each test method is one scenario and one CTest test:

    scenarios.py <scenario> --build <build folder> --artifacts <folder>

runs the method test_<scenario>. It leaves a screenshot of the scenario's key
moment in the artifacts folder and exits 77, which CTest counts as skipped,
only when the machine has no virtual X server."""

import argparse
import os
import shutil
import subprocess
import sys
import unittest
from unittest import mock

import cursor
import default_bench
import rendering
import xwindows
from desktop import DesktopUnavailable, VirtualDesktop, run_for_ctest
from explorer import TITLE, Explorer, eventually, wait_until
from xwindows import Rect

BUILD_DIR = None
ARTIFACTS_DIR = None

# The program's orderly end, as the driver's call log shows it.
LOG_END = ["ibonl descriptor=0 value=0", "unload"]


class Scenarios(unittest.TestCase):
    def setUp(self):
        try:
            self.desktop = self.enterContext(VirtualDesktop())
        except DesktopUnavailable as reason:
            self.skipTest(str(reason))

    def start(self, library="lib", bench=None):
        """Runs the program with the simulated driver in build/simulator/<library>
        (None: a folder without any driver) and a bench file of this text (None:
        the simulator's own bench)."""
        if library is None:
            library_dir = self.desktop.scratch_path("no-driver")
            os.makedirs(library_dir)
        else:
            library_dir = os.path.join(BUILD_DIR, "simulator", library)
        bench_path = ""
        if bench is not None:
            bench_path = self.desktop.scratch_path("bench.toml")
            with open(bench_path, "w", encoding="utf-8") as file:
                file.write(bench)
        return self.enterContext(
            Explorer(self.desktop, BUILD_DIR, library_dir, self.desktop.scratch_path("calls.log"), bench_path))

    def screenshot(self, window, name):
        """The screen once the window is drawn, kept among the artifacts as
        <name>.png; returns the path of this scenario's own copy, which no
        other run of the scenario can overwrite while it is read."""
        shot = self.desktop.scratch_path(name + ".png")
        window.screenshot(shot)
        os.makedirs(ARTIFACTS_DIR, exist_ok=True)
        shutil.copyfile(shot, os.path.join(ARTIFACTS_DIR, name + ".png"))
        return shot

    def assertCentredOnScreen(self, box):
        centre = box.client.centre
        screen = xwindows.screen_rect().centre
        self.assertLessEqual(abs(centre[0] - screen[0]), 1, f"box at {box.client} is not centred across")
        self.assertLessEqual(abs(centre[1] - screen[1]), 1, f"box at {box.client} is not centred down")

    def assertBox(self, box, caption, text, icon):
        """A box as the user sees it: caption on its title bar and for the
        screen reader, one message, its icon or none, one "OK", centred and
        holding the focus."""
        self.assertEqual(box.title, caption)
        self.assertEqual(box.element.name, caption)
        self.assertEqual(box.text, text)
        self.assertEqual(box.shows_icon(), icon)
        self.assertEqual(box.buttons(), ["OK"])
        self.assertCentredOnScreen(box)
        box.wait_until_active()

    def assertEndsCleanly(self, explorer):
        self.assertEqual(explorer.wait_for_end(), 0, explorer.output())
        self.assertEqual(explorer.calls()[-2:], LOG_END)

    def test_start_on_default_bench(self):
        explorer = self.start()
        window = explorer.main_window()
        window.wait_until_active()
        self.screenshot(window, "start_on_default_bench")

        self.assertEqual(xwindows.title(window.id), TITLE)
        self.assertEqual(xwindows.legacy_title(window.id), TITLE)
        self.assertIn("Vostrel", xwindows.window_class(window.id))
        self.assertEqual(window.element.name, TITLE)
        self.assertEqual(explorer.application().name, "Vostrel")
        self.assertEqual((window.frame.x, window.frame.y), (411, 56))
        self.assertEqual((window.client.width, window.client.height), (638, 402))
        self.assertEqual(eventually(window.focused, ["Refresh Tree"]), ["Refresh Tree"])
        self.assertEqual(window.node_names(), ["My Computer"])

        controls = [("push button", "Refresh Tree"), ("push button", "Exit"),
                    ("label", "Configuration Tree"), ("label", "Device Properties"),
                    ("tree", "Configuration Tree"), ("text", "Device Properties")]
        for role, name in controls:
            with self.subTest(role=role, name=name):
                self.assertTrue(window.element.only(role, name).description)

    def test_click_each_instrument(self):
        window = self.start().main_window()
        window.expand_all()
        self.assertEqual(window.node_names(), default_bench.TREE)
        for node, lines in default_bench.INSTRUMENT_LINES.items():
            with self.subTest(node=node):
                window.click_node(node)
                self.assertEqual(eventually(window.pane_lines, lines), lines)
                self.assertIn("selected", window.node(node).states)
        shot = self.screenshot(window, "click_each_instrument")

        # The highlight, the one colour of the tree, stands behind the last
        # clicked node's text alone: the lines and buttons to its left keep
        # their greys on the white ground.
        tree, last = window.tree().rect, window.node(node).rect
        branches = Rect(tree.x + 1, last.y, last.x - tree.x - 1, last.height)
        self.assertFalse([colour for colour in rendering.colours(shot, branches) if len(set(colour)) > 1],
                         "the highlight reaches over the lines left of the node")

    def assert_default_bench_session(self, explorer, shot):
        """The default bench as a user meets it through any driver: the whole
        tree, the first instrument's lines after a click, and Exit ending the
        program with status 0."""
        window = explorer.main_window()
        window.expand_all()
        self.assertEqual(window.node_names(), default_bench.TREE)
        node, lines = next(iter(default_bench.INSTRUMENT_LINES.items()))
        window.click_node(node)
        self.assertEqual(eventually(window.pane_lines, lines), lines)
        self.screenshot(window, shot)
        window.click_button("Exit")
        self.assertEqual(explorer.wait_for_end(), 0, explorer.output())

    def test_linux_gpib_library(self):
        """The program on the bridge to the Linux GPIB library, with the
        stand-in library behind it: the same bench, the same replies, and at
        the end the boards that ibfind opened go offline on their descriptors."""
        library_dirs = ":".join(os.path.join(BUILD_DIR, part, "linux-gpib", "lib")
                                for part in ("bridges", "simulator"))
        explorer = self.enterContext(
            Explorer(self.desktop, BUILD_DIR, library_dirs, self.desktop.scratch_path("calls.log")))
        self.assert_default_bench_session(explorer, "linux_gpib_library")
        self.assertEqual(explorer.calls()[-3:],
                         ["ibonl ud=32 online=0", "ibonl ud=33 online=0", "unload libgpib.so.0"])

    def test_usb_gpib_adapters(self):
        """The program on the bridge to USB GPIB adapters, with two simulated
        adapters behind it playing the two boards of the default bench: the
        same tree and replies as on the simulated driver, and the listener
        search and the click's query on the adapter's serial line."""
        adapters, ports = [], []
        for board in ("0", "1"):
            heard = self.desktop.scratch_path("adapter%s-heard.log" % board)
            adapter = subprocess.Popen([os.path.join(BUILD_DIR, "simulator", "gpibsim-adapter"), "--board", board,
                                        "--log", heard], stdout=subprocess.PIPE, text=True,
                                       env={**os.environ, "GPIBSIM_BENCH": ""})
            self.addCleanup(adapter.wait)
            self.addCleanup(adapter.kill)
            adapters.append(heard)
            ports.append(adapter.stdout.readline().strip())
        self.enterContext(mock.patch.dict(os.environ, {"VOSTREL_ADAPTER": ":".join(ports)}))
        bridge_dir = os.path.join(BUILD_DIR, "bridges", "adapter", "lib")
        explorer = self.enterContext(
            Explorer(self.desktop, BUILD_DIR, bridge_dir, self.desktop.scratch_path("calls.log")))
        self.assert_default_bench_session(explorer, "usb_gpib_adapters")
        with open(adapters[0], encoding="latin-1") as log:
            heard = log.read().splitlines()
        self.assertIn("++fndl", heard)
        self.assertEqual(heard[-2:], ["++addr 5", "++read eoi"])

    def check_closing(self, close, name):
        explorer = self.start()
        window = explorer.main_window()
        window.wait_until_active()
        self.screenshot(window, name)
        close(window)
        self.assertEndsCleanly(explorer)

    def test_exit_button(self):
        self.check_closing(lambda window: window.click_button("Exit"), "exit_button")

    def test_window_manager_close(self):
        self.check_closing(lambda window: xwindows.close_from_window_manager(window.id), "window_manager_close")

    def test_alt_f4(self):
        self.check_closing(lambda window: xwindows.press_keys("alt+F4"), "alt_f4")

    def check_driver_failure(self, library, text, calls, name):
        """A driver that cannot be bound: one error box and no main window."""
        explorer = self.start(library)
        box = explorer.message_box()
        self.assertEqual(explorer.windows(), [box.id])
        self.assertBox(box, "Error", text, icon=True)
        self.screenshot(box, name)
        box.dismiss_with_enter()
        self.assertEqual(explorer.wait_for_end(), 0, explorer.output())
        self.assertEqual(explorer.calls(), calls)

    def test_no_library(self):
        self.check_driver_failure(None, "LoadLibrary FAILED!", [], "no_library")

    def test_missing_export(self):
        self.check_driver_failure("without/ibfind", "GetProcAddresses FAILED!", ["load", "unload"],
                                  "missing_export")

    def test_interface_clear_fails(self):
        explorer = self.start(bench="[[board]]\nnumber = 0\ninterface_clear_fails = true\n")
        box = explorer.message_box()
        self.assertEqual(explorer.windows(), [box.id])
        self.assertBox(box, "Vostrel", "No GPIB devices found.", icon=False)
        self.screenshot(box, "interface_clear_fails")
        box.dismiss_with_enter()

        window = explorer.main_window()
        self.assertEqual(window.title, TITLE)
        window.wait_until_active()
        window.click_button("Exit")
        self.assertEndsCleanly(explorer)

    def test_failed_send(self):
        explorer = self.start(bench="[[board]]\nnumber = 0\n"
                                    "  [[board.instrument]]\n  address = 17\n  reply = \"unused\\n\"\n"
                                    "  send_fails = { ibsta = 0xC120, iberr = 6, ibcnt = 0 }\n")
        window = explorer.main_window()
        window.expand_all()
        window.click_node("INST0, Addr 17")

        texts = ["Send Error  ibsta = $C120  iberr = 6", "ibsta ===>   ERR  TMO  CMPL  CIC",
                 "iberr ===>   EABO", "ibcntl = 0"]
        for number, text in enumerate(texts, start=1):
            box = explorer.message_box()
            self.assertBox(box, "Error", text, icon=True)
            shot = self.screenshot(box, f"failed_send_box{number}")
            self.assertTrue(rendering.shows_blank_runs_of(shot, box.message_rect(), text),
                            f"the blanks of {text!r} are not drawn as they are written")
            box.dismiss_with_enter()

        # The last box ends the program.
        self.assertEndsCleanly(explorer)
        calls = explorer.calls()
        self.assertTrue(calls[-3].startswith("Send board=0 address=17 "), calls[-3])
        self.assertFalse([call for call in calls if call.startswith("Receive")])

    def test_box_holds_the_window(self):
        """While a box is open the window behind it takes no input, not even an
        action of the accessibility interface on its buttons."""
        explorer = self.start(bench="[[board]]\nnumber = 0\n"
                                    "  [[board.instrument]]\n  address = 17\n  reply = \"unused\\n\"\n"
                                    "  send_fails = { ibsta = 0xC120, iberr = 6, ibcnt = 0 }\n")
        window = explorer.main_window()
        window.expand_all()
        node = window.node("INST0, Addr 17").rect
        xwindows.move_pointer(node.x + 10, node.centre[1])
        normal = cursor.settled_shape()
        window.click_node("INST0, Addr 17")
        first = explorer.message_box()
        first.wait_until_active()
        # The box opens inside the query, which shows the busy cursor; the box
        # shows the normal one.
        xwindows.move_pointer(*first.client.centre)
        self.assertTrue(eventually(cursor.shape, normal) == normal, "the busy cursor over the box")
        calls = explorer.calls()
        for name in ("Refresh Tree", "Exit"):
            button = window.button(name)
            self.assertNotIn("enabled", button.states, f"{name!r} behind the box")
            button.do_action("Press")
        self.assertTrue(first.is_showing(), "the box closed behind a press on the window")
        first.dismiss_with_enter()

        # The later boxes still show what the failed send left.
        texts = ["ibsta ===>   ERR  TMO  CMPL  CIC", "iberr ===>   EABO", "ibcntl = 0"]
        for text in texts:
            box = explorer.message_box()
            self.assertBox(box, "Error", text, icon=True)
            box.dismiss_with_enter()
        self.assertEndsCleanly(explorer)
        self.assertEqual(explorer.calls(), calls + LOG_END)
        self.assertTrue(calls[-1].startswith("Send board=0 address=17 "), calls[-1])

    def assertBusyCursorDuring(self, explorer, window, point, act, call):
        """With the pointer resting at `point`, `act` starts a driver call that
        blocks: the busy cursor shows before the call has returned (its line,
        beginning with `call`, is not yet in the log), and the normal one
        again once it has."""
        xwindows.move_pointer(*point)
        normal = cursor.settled_shape()
        before = [line for line in explorer.calls() if line.startswith(call)]
        act()
        wait_until(lambda: cursor.shape() != normal, "the busy cursor", timeout=2.5)
        self.assertEqual([line for line in explorer.calls() if line.startswith(call)], before,
                         "the busy cursor came only after the call")
        wait_until(lambda: len([line for line in explorer.calls() if line.startswith(call)]) > len(before),
                   f"the {call} call to return")
        last = eventually(cursor.shape, normal)
        self.assertTrue(last == normal, "the busy cursor stayed after the call")

    def test_busy_cursor_during_a_query(self):
        """While a query blocks in the driver the window shows the busy cursor,
        and the normal one again once the reply is in."""
        explorer = self.start(bench="[[board]]\nnumber = 0\n"
                                    "  [[board.instrument]]\n  address = 5\n  reply = \"SLOW\"\n"
                                    "  reply_delay_ms = 3000\n")
        window = explorer.main_window()
        window.wait_until_active()
        window.expand_all()
        node = window.node("INST0, Addr 5").rect
        self.assertBusyCursorDuring(explorer, window, (node.x + 10, node.centre[1]),
                                    lambda: window.click_node("INST0, Addr 5"), "Receive")
        self.assertEqual(eventually(window.pane_lines, ["Device Name = INST0", "GPIB Address = 5", "SLOW"]),
                         ["Device Name = INST0", "GPIB Address = 5", "SLOW"])
        window.click_button("Exit")
        self.assertEndsCleanly(explorer)

    def test_busy_cursor_during_a_refresh(self):
        """A board search on a slow bus shows the busy cursor too."""
        explorer = self.start(bench="[[board]]\nnumber = 0\nsearch_delay_ms = 100\n"
                                    "  [[board.instrument]]\n  address = 5\n  reply = \"A\"\n")
        window = explorer.main_window()
        window.wait_until_active()
        self.assertBusyCursorDuring(explorer, window, window.button("Refresh Tree").rect.centre,
                                    lambda: window.click_button("Refresh Tree"), "FindLstn")
        window.click_button("Exit")
        self.assertEndsCleanly(explorer)


def main():
    global BUILD_DIR, ARTIFACTS_DIR
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("scenario")
    parser.add_argument("--build", required=True, help="the build folder holding vostrel and the simulator")
    parser.add_argument("--artifacts", required=True, help="where the screenshots go")
    arguments = parser.parse_args()
    BUILD_DIR = os.path.abspath(arguments.build)
    ARTIFACTS_DIR = os.path.abspath(arguments.artifacts)

    suite = unittest.defaultTestLoader.loadTestsFromName("Scenarios.test_" + arguments.scenario,
                                                         sys.modules[__name__])
    return run_for_ctest(suite)


if __name__ == "__main__":
    sys.exit(main())
