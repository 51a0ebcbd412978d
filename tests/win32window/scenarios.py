"""The Windows program's real window under wine, as a user meets it: started
on a private wine desktop (winedesktop.py) beside the simulated driver, driven
with the real pointer and keyboard through xdotool, and read back by the
window reader, which runs in the same wine prefix. Every scenario starts the
program afresh; they all share one desktop, whose start costs more than a
scenario.

    scenarios.py --program <vostrel.exe> --simulator <folder> --window-reader <window_reader.exe>
                 --prefix <wine prefix> --artifacts <folder> [scenario...]

runs the scenarios named (as Scenarios.test_exit_button; all without a name)
and leaves screenshots in the artifacts folder; it exits 77, which CTest
counts as skipped, when the machine has no desktop. <folder> holds the simulated
drivers: lib/GPIB-32.DLL and each without/<export>/GPIB-32.DLL."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time
import unittest

from winedesktop import SKIPPED, DesktopUnavailable, WineDesktop

ARGUMENTS = None
TITLE = "Vostrel 2008 - Dalmorrow"
HTCLOSE = 20
SCREEN_CENTRE = (640, 512)
# Seconds for anything the window reader or xdotool does; a window that stops
# answering fails the scenario instead of stalling the run.
STEP_TIMEOUT = 30

DEFAULT_TREE = ["My Computer", "GPIB0", "INST0, Addr 5", "INST1, Addr 9", "INST2, Addr 22", "GPIB1",
                "INST0, Addr 3"]
DEFAULT_ADDRESSES = {"INST0, Addr 5": "5", "INST1, Addr 9": "9", "INST2, Addr 22": "22", "INST0, Addr 3": "3"}

# Boards at the ends of the range and none between, a board without
# instruments, a zero entry in the listener list (which the instrument numbers
# count), a listener entry with the high bit set, and a reply longer than the
# pane is wide.
ODD_BENCH = """
[[board]]
number = 3
listeners = []
[[board]]
number = 31
listeners = [30, 0, 0x8005]
  [[board.instrument]]
  address = 30
  reply = "WIDE REPLY MAKER OF VERY LONG NAMES,MODEL WITH A LONG NAME TOO,SERIAL-0000000001,9.99.999\\n"
  [[board.instrument]]
  address = 0x8005
  reply = "HIGH BIT,HB-1,0001,1.0\\n"
"""
ODD_TREE = ["My Computer", "GPIB3", "GPIB31", "INST0, Addr 30", "INST2, Addr -32763"]

FAILED_SEND_BENCH = """
[[board]]
number = 0
  [[board.instrument]]
  address = 17
  reply = "unused\\n"
  send_fails = { ibsta = 0xC120, iberr = 6, ibcnt = 0 }
"""
FAILED_SEND_BOXES = ["Send Error  ibsta = $C120  iberr = 6", "ibsta ===>   ERR  TMO  CMPL  CIC",
                     "iberr ===>   EABO", "ibcntl = 0"]


def eventually(read, timeout=20):
    """What `read` gives once it gives something, or None after the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = read()
        if value:
            return value
        time.sleep(0.1)
    return None


def wait_for(read, expected, what, timeout=20):
    """Polls `read` until it gives `expected`; fails naming `what` and the last
    value it gave, so that a state the next step needs is never taken on trust."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if value == expected:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout} s for {what}: wanted {expected!r}, last saw {value!r}")
        time.sleep(0.1)


class Scenarios(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        try:
            cls.desktop = cls.enterClassContext(WineDesktop(ARGUMENTS.prefix))
        except DesktopUnavailable as reason:
            raise unittest.SkipTest(str(reason))

    def setUp(self):
        self.program = None
        self.folder = self.desktop.scratch_path(self._testMethodName)
        os.makedirs(self.folder)
        self.log = os.path.join(self.folder, "calls.log")

    def tearDown(self):
        if self.program is not None and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        # The next scenario begins on an empty desktop.
        wait_for(lambda: [window["title"] for window in self.windows()], [], "the desktop to empty", timeout=10)

    def run_on_desktop(self, command, **options):
        return subprocess.run(command, env=self.desktop.environment(), timeout=STEP_TIMEOUT, check=True, **options)

    def start(self, driver="lib", bench=None):
        """The program from a folder of its own, with the simulated driver of
        the simulator's folder `driver` beside it (None: no driver), on the
        simulator's own bench or on one of this text."""
        folder = os.path.join(self.folder, "program")
        os.makedirs(folder)
        shutil.copy(ARGUMENTS.program, os.path.join(folder, "vostrel.exe"))
        if driver is not None:
            shutil.copy(os.path.join(ARGUMENTS.simulator, driver, "GPIB-32.DLL"), folder)
        environment = {**self.desktop.environment(), "GPIBSIM_LOG": self.desktop.wine_path(self.log),
                       "GPIBSIM_BENCH": ""}
        if bench is not None:
            bench_path = os.path.join(self.folder, "bench.toml")
            with open(bench_path, "w", encoding="utf-8") as file:
                file.write(bench)
            environment["GPIBSIM_BENCH"] = self.desktop.wine_path(bench_path)
        self.program = subprocess.Popen(["wine", os.path.join(folder, "vostrel.exe")], cwd=folder,
                                        env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def windows(self):
        output = self.run_on_desktop(["wine", ARGUMENTS.window_reader], capture_output=True, text=True).stdout
        return [window for window in json.loads(output) if window["class"] in ("TForm", "#32770")]

    def window(self, kind):
        return eventually(lambda: next((w for w in self.windows() if w["class"] == kind), None))

    def main_window(self):
        window = self.window("TForm")
        if window is None:
            self.screenshot(self._testMethodName + "_without_main_window")
        self.assertIsNotNone(window, "the main window did not appear")
        return window

    def box_texts(self):
        return [c["text"] for w in self.windows() if w["class"] == "#32770" for c in w["controls"]]

    def control(self, window, kind, text=None):
        return next(c for c in window["controls"] if c["class"] == kind and (text is None or c["text"] == text))

    def click(self, rect, clicks=1):
        x, y = rect[0] + rect[2] // 2, rect[1] + rect[3] // 2
        self.run_on_desktop(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(clicks), "--delay",
                             "60", "1"])

    def press(self, keys):
        self.run_on_desktop(["xdotool", "key", *keys.split()])

    def tree(self):
        return self.control(self.main_window(), "SysTreeView32")

    def node(self, text):
        return next(node for node in self.tree()["nodes"] if node["text"] == text)

    def expand_all(self):
        """Opens each closed node in sight with a double click, as a user does,
        and waits for it to open before the next."""
        while True:
            closed = [node for node in self.tree()["nodes"]
                      if node["children"] and not node["expanded"] and node["rect"]]
            if not closed:
                return
            text = closed[0]["text"]
            self.click(closed[0]["rect"], clicks=2)
            wait_for(lambda: self.node(text)["expanded"], True, f"node {text!r} to open")

    def pane_lines(self):
        return self.control(self.main_window(), "Edit")["text"].split("\r\n")

    def click_node_and_wait_for_pane(self, text, lines, count=None):
        """Clicks the node and waits until the pane's first `count` lines (all:
        None) are `lines`; returns all of them."""
        self.click(self.node(text)["rect"])
        wait_for(lambda: self.pane_lines()[:count], lines, f"the pane after a click on {text!r}")
        return self.pane_lines()

    def screenshot(self, name, rect=None):
        """The desktop, or the part of it in `rect`, as <name>.png among the
        artifacts."""
        path = os.path.join(ARGUMENTS.artifacts, name + ".png")
        self.desktop.screenshot(path)
        if rect is not None:
            left, top, width, height = rect
            subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage", path],
                           check=True, timeout=STEP_TIMEOUT)

    def calls(self):
        with open(self.log, encoding="utf-8") as log:
            return log.read().splitlines()

    def assertEndsCleanly(self):
        self.assertEqual(self.program.wait(timeout=STEP_TIMEOUT), 0)
        calls = self.calls()
        self.assertTrue(calls[-2].startswith("ibonl descriptor=0 value=0"), calls[-2:])
        self.assertEqual(calls[-1], "unload")

    def assertBox(self, caption, text, icon):
        """The box as the user meets it, alone on the screen: its caption, one
        message, its icon or none, one "OK", centred on the screen, owned by no
        window and in front."""
        box = self.window("#32770")
        self.assertIsNotNone(box, f"no box {text!r}")
        self.assertEqual([w["class"] for w in self.windows() if w["class"] == "#32770"], ["#32770"])
        self.assertEqual(box["title"], caption)
        texts = [c["text"] for c in box["controls"] if c["class"] == "Static" and c["text"]]
        self.assertEqual(texts, [text])
        self.assertEqual([c["text"] for c in box["controls"] if c["class"] == "Button"], ["OK"])
        icons = [c for c in box["controls"] if c.get("icon") and c["visible"]]
        self.assertEqual(bool(icons), icon)
        left, top, width, height = box["rect"]
        self.assertLessEqual(abs(left + width / 2 - SCREEN_CENTRE[0]), 1, box["rect"])
        self.assertLessEqual(abs(top + height / 2 - SCREEN_CENTRE[1]), 1, box["rect"])
        self.assertEqual(box["owner"], 0)
        self.assertTrue(eventually(lambda: next(w for w in self.windows() if w["class"] == "#32770")["foreground"]))
        return box

    def test_start_and_click_each_instrument(self):
        self.start()
        window = self.main_window()
        self.assertEqual(window["title"], TITLE)
        self.assertEqual(window["rect"][:2], [411, 56])
        self.assertEqual(window["client"][2:], [638, 402])
        self.assertTrue(eventually(lambda: self.control(self.main_window(), "Button", "Refresh Tree")["focused"]))
        # A screen reader announces the pane after its header bar. NOTE: wine
        # names no tree after the label before it, nor reads the annotation
        # of its name; and a 64-bit reader gets no accessible object of
        # another process's window at all (null), where the backend's own
        # test reads the names in its process.
        pane_name = self.control(window, "Edit")["name"]
        if pane_name is not None:
            self.assertEqual(pane_name, "Device Properties")
        self.expand_all()
        self.assertEqual([node["text"] for node in self.tree()["nodes"]], DEFAULT_TREE)
        for text, address in DEFAULT_ADDRESSES.items():
            with self.subTest(node=text):
                self.click(self.node(text)["rect"])
                wait_for(lambda: self.pane_lines()[1:2], ["GPIB Address = " + address], f"the pane of {text!r}")
                self.assertTrue(self.node(text)["selected"])
        self.screenshot("click_each_instrument")
        # The README's picture: the first instrument shown, the window alone.
        self.click(self.node("INST0, Addr 5")["rect"])
        wait_for(lambda: self.pane_lines()[1:2], ["GPIB Address = 5"], "the first instrument's pane")
        self.screenshot("window", self.main_window()["rect"])

    def test_odd_bench(self):
        self.start(bench=ODD_BENCH)
        # Without a board 0 the interface clear fails; the start goes on.
        self.assertBox("Vostrel", "No GPIB devices found.", icon=False)
        self.press("Return")
        wait_for(lambda: [node["text"] for node in self.tree()["nodes"]], ODD_TREE, "the tree")
        self.expand_all()
        # The reply's LF ends its line in the edit control's own CR LF.
        self.click_node_and_wait_for_pane("INST2, Addr -32763",
                                          ["Device Name = INST2", "GPIB Address = -32763", "HIGH BIT,HB-1,0001,1.0", ""])
        # A board node empties the pane and queries nothing.
        sends = len([call for call in self.calls() if call.startswith("Send ")])
        self.click_node_and_wait_for_pane("GPIB3", [""])
        self.assertEqual(len([call for call in self.calls() if call.startswith("Send ")]), sends)
        # The long reply is one line of the pane, wrapped at its width on the screen.
        lines = self.click_node_and_wait_for_pane("INST0, Addr 30", ["Device Name = INST0", "GPIB Address = 30"], 2)
        self.assertTrue(lines[2].startswith("WIDE REPLY MAKER"), lines)
        self.screenshot("odd_bench")
        self.click(self.control(self.main_window(), "Button", "Exit")["rect"])
        self.assertEndsCleanly()

    def check_closing(self, close):
        self.start()
        window = self.main_window()
        close(window)
        self.assertEndsCleanly()

    def test_usb_gpib_adapter(self):
        """The program beside the bridge to USB GPIB adapters, as the
        installer's adapter entry puts them, on the wine COM port COM8 that
        links to a simulated adapter playing board 0 of the default bench: the
        board in the tree, a click's exact reply, and the orderly end."""
        if not ARGUMENTS.adapter_simulator:
            self.skipTest("no simulated adapter for this machine (scripts/windows-test.sh names one)")
        heard = os.path.join(self.folder, "heard.log")
        adapter = subprocess.Popen([ARGUMENTS.adapter_simulator, "--log", heard], stdout=subprocess.PIPE, text=True,
                                   env={**os.environ, "GPIBSIM_BENCH": ""})
        self.addCleanup(adapter.wait)
        self.addCleanup(adapter.kill)
        com_port = os.path.join(ARGUMENTS.prefix, "dosdevices", "com8")
        if os.path.lexists(com_port):
            os.remove(com_port)
        os.symlink(adapter.stdout.readline().strip(), com_port)
        self.addCleanup(os.remove, com_port)
        folder = os.path.join(self.folder, "program")
        os.makedirs(folder)
        shutil.copy(ARGUMENTS.program, os.path.join(folder, "vostrel.exe"))
        shutil.copy(ARGUMENTS.adapter_bridge, os.path.join(folder, "GPIB-32.DLL"))
        self.program = subprocess.Popen(["wine", os.path.join(folder, "vostrel.exe")], cwd=folder,
                                        env={**self.desktop.environment(), "VOSTREL_ADAPTER": "COM8"},
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = self.main_window()
        self.expand_all()
        self.assertEqual([node["text"] for node in self.tree()["nodes"]], DEFAULT_TREE[:5])
        self.click_node_and_wait_for_pane("INST0, Addr 5",
                                          ["Device Name = INST0", "GPIB Address = 5",
                                           "QUILLMERE INSTRUMENTS,QM-4410 Digital Multimeter,QM44A0193,2.07", ""])
        self.screenshot("usb_gpib_adapter")
        self.click(self.control(window, "Button", "Exit")["rect"])
        self.assertEqual(self.program.wait(timeout=STEP_TIMEOUT), 0)
        with open(heard, encoding="latin-1") as log:
            self.assertEqual(log.read().splitlines()[-2:], ["++addr 5", "++read eoi"])

    def test_exit_button(self):
        self.check_closing(lambda window: self.click(self.control(window, "Button", "Exit")["rect"]))

    def test_close_box(self):
        def close(window):
            left, top, width, _ = window["rect"]
            for x in range(left + width - 2, left + width - 60, -1):
                hit = json.loads(self.run_on_desktop(["wine", ARGUMENTS.window_reader, "hit", str(x), str(top + 12)],
                                                     capture_output=True, text=True).stdout)
                if hit["part"] == HTCLOSE:
                    self.click([x, top + 12, 1, 1])
                    return
            self.fail("no close box on the title bar")
        self.check_closing(close)

    def test_alt_f4(self):
        def close(window):
            self.click(self.control(window, "Static", "Device Properties")["rect"])
            self.assertTrue(eventually(lambda: self.main_window()["foreground"]))
            self.press("alt+F4")
        self.check_closing(close)

    def test_ended_from_outside(self):
        # taskkill without /F asks the window to close, as its close box does.
        self.check_closing(lambda window: self.run_on_desktop(["wine", "taskkill", "/pid", str(window["process"])],
                                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    def focused_control(self):
        """The focused control: a button by its text, any other by its class."""
        return next((c["text"] if c["class"] == "Button" else c["class"]
                     for c in self.main_window()["controls"] if c["focused"]), None)

    def count_calls(self, start):
        return len([call for call in self.calls() if call.startswith(start)])

    def test_enter_presses_the_focused_button_and_nothing_else(self):
        self.start()
        self.assertTrue(eventually(lambda: self.focused_control() == "Refresh Tree"))
        # Enter and keypad Enter on "Refresh Tree" each rebuild the tree: a
        # new search for board 0.
        for key in ("Return", "KP_Enter"):
            with self.subTest(key=key):
                searches = self.count_calls("ibfind name=GPIB0 ")
                self.press(key)
                self.assertTrue(eventually(lambda: self.count_calls("ibfind name=GPIB0 ") == searches + 1),
                                f"{key} on the focused button rebuilt no tree")
        # Enter in the pane starts a new line.
        self.press("Tab")
        self.assertTrue(eventually(lambda: self.focused_control() == "Edit"))
        self.press("a Return b")
        self.assertTrue(eventually(lambda: self.pane_lines() == ["a", "b"]), self.pane_lines())
        # Enter on the tree's selected node queries the instrument once.
        self.expand_all()
        self.click_node_and_wait_for_pane("INST0, Addr 5", ["Device Name = INST0", "GPIB Address = 5"], 2)
        sends, receives = self.count_calls("Send "), self.count_calls("Receive ")
        self.press("Return")
        # The query is over once its reply has been received: only then is
        # the number of sends final.
        wait_for(lambda: self.count_calls("Receive "), receives + 1, "the receives after Enter on the node")
        self.assertEqual(self.count_calls("Send "), sends + 1)
        # Enter on "Exit" ends the program.
        self.press("Tab")
        self.assertTrue(eventually(lambda: self.focused_control() == "Exit"))
        self.press("Return")
        self.assertEndsCleanly()

    def check_driver_failure(self, driver, text, calls, name):
        """A driver that cannot be bound: one error box and no main window,
        then the end."""
        self.start(driver=driver)
        self.assertBox("Error", text, icon=True)
        self.assertEqual([w["class"] for w in self.windows()], ["#32770"])
        self.screenshot(name)
        self.press("Return")
        self.assertEqual(self.program.wait(timeout=STEP_TIMEOUT), 0)
        self.assertEqual(self.calls() if os.path.exists(self.log) else [], calls)

    def test_no_library(self):
        self.check_driver_failure(None, "LoadLibrary FAILED!", [], "no_library")

    def test_missing_export(self):
        self.check_driver_failure("without/ibfind", "GetProcAddresses FAILED!", ["load", "unload"],
                                  "missing_export")

    def test_interface_clear_fails(self):
        self.start(bench="[[board]]\nnumber = 0\ninterface_clear_fails = true\n")
        self.assertBox("Vostrel", "No GPIB devices found.", icon=False)
        self.assertEqual([w["class"] for w in self.windows()], ["#32770"])
        self.screenshot("interface_clear_fails")
        self.press("Return")
        window = self.main_window()
        self.assertEqual(window["title"], TITLE)
        wait_for(lambda: [node["text"] for node in self.tree()["nodes"]], ["My Computer", "GPIB0"], "the tree")
        self.click(self.control(window, "Button", "Exit")["rect"])
        self.assertEndsCleanly()

    def test_failed_send(self):
        self.start(bench=FAILED_SEND_BENCH)
        self.expand_all()
        self.click(self.node("INST0, Addr 17")["rect"])
        for number, text in enumerate(FAILED_SEND_BOXES, start=1):
            with self.subTest(box=number):
                self.assertBox("Error", text, icon=True)
                self.screenshot(f"failed_send_box{number}")
                # Esc closes the box as well as Enter.
                self.press("Escape" if number % 2 else "Return")
                wait_for(lambda: text in self.box_texts(), False, f"box {text!r} to close", timeout=5)
        # The last box ends the program; the report took the driver offline.
        self.assertEndsCleanly()
        calls = self.calls()
        self.assertTrue(calls[-3].startswith("Send board=0 address=17 "), calls[-3])
        self.assertFalse([call for call in calls if call.startswith("Receive")])


class Density(unittest.TestCase):
    """The window on a screen of another density, set as a user sets it: the
    client area, the fonts and the controls in proportion, the frame at the
    stored place in proportion, moved just enough to fit the screen."""

    def check_density(self, dpi):
        try:
            desktop = self.enterContext(WineDesktop(ARGUMENTS.prefix, dpi=dpi))
        except DesktopUnavailable as reason:
            self.skipTest(str(reason))
        folder = desktop.scratch_path("program")
        os.makedirs(folder)
        shutil.copy(ARGUMENTS.program, os.path.join(folder, "vostrel.exe"))
        shutil.copy(os.path.join(ARGUMENTS.simulator, "lib", "GPIB-32.DLL"), folder)
        program = subprocess.Popen(["wine", os.path.join(folder, "vostrel.exe")], cwd=folder,
                                   env={**desktop.environment(), "GPIBSIM_BENCH": "", "GPIBSIM_LOG": ""},
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            def main_window():
                output = subprocess.run(["wine", ARGUMENTS.window_reader], env=desktop.environment(),
                                        capture_output=True, text=True, timeout=STEP_TIMEOUT, check=True).stdout
                return next((w for w in json.loads(output) if w["class"] == "TForm"), None)
            window = eventually(main_window)
            self.assertIsNotNone(window, "the main window did not appear")
            desktop.screenshot(os.path.join(ARGUMENTS.artifacts, f"density_{dpi}.png"))
            def scaled(length):
                # As the system's MulDiv rounds: halves away from zero.
                return (length * dpi + 48) // 96
            self.assertEqual(window["client"][2:], [scaled(638), scaled(402)])
            frame_left, frame_top, frame_width, frame_height = window["rect"]
            self.assertEqual([frame_left, frame_top],
                             [max(0, min(scaled(411), 1280 - frame_width)),
                              max(0, min(scaled(56), 1024 - frame_height))])
            client_left, client_top = window["client"][:2]
            for kind, text, design in (("Button", "Refresh Tree", (32, 353, 75, 25)),
                                       ("SysTreeView32", None, (32, 64, 201, 283)),
                                       ("Edit", None, (256, 128, 313, 193))):
                with self.subTest(control=text or kind):
                    control = next(c for c in window["controls"]
                                   if c["class"] == kind and (text is None or c["text"] == text))
                    left, top, width, height = control["rect"]
                    self.assertEqual([left - client_left, top - client_top, width, height],
                                     [scaled(length) for length in design])
            # The text grows with the window: each label, as large as its text,
            # is at least as high as its characters.
            for text, characters in (("VOSTREL", 13), ("(c) 2008 Dalmorrow", 11)):
                with self.subTest(label=text):
                    label = next(c for c in window["controls"] if c["class"] == "Static" and c["text"] == text)
                    self.assertGreaterEqual(label["rect"][3], scaled(characters), label["rect"])
        finally:
            program.kill()
            program.wait()

    def test_144_dpi(self):
        self.check_density(144)

    def test_192_dpi(self):
        self.check_density(192)


def main():
    global ARGUMENTS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for option in ("--program", "--simulator", "--window-reader", "--prefix", "--artifacts"):
        parser.add_argument(option, required=True)
    # The build machine's simulated USB GPIB adapter and the adapter bridge.
    parser.add_argument("--adapter-simulator", default="")
    parser.add_argument("--adapter-bridge", default="")
    parser.add_argument("scenarios", nargs="*")
    ARGUMENTS = parser.parse_args()
    loader = unittest.defaultTestLoader
    if ARGUMENTS.scenarios:
        suite = loader.loadTestsFromNames(ARGUMENTS.scenarios, sys.modules[__name__])
    else:
        suite = loader.loadTestsFromModule(sys.modules[__name__])
    started = time.monotonic()
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    print(f"scenarios ran in {time.monotonic() - started:.1f} s")
    if not result.wasSuccessful():
        return 1
    return SKIPPED if result.skipped else 0


if __name__ == "__main__":
    sys.exit(main())
