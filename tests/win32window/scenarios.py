"""The Windows program's real window under wine, as a user meets it: started
on a private wine desktop (winedesktop.py) beside the simulated driver, driven
with the real pointer and keyboard through xdotool, and read back by the
inspector, which runs in the same wine prefix.

    scenarios.py <scenario> --program <vostrel.exe> --driver <GPIB-32.DLL>
                 --inspector <inspector.exe> --prefix <wine prefix> --artifacts <folder>

runs the method test_<scenario> and leaves a screenshot in the artifacts folder;
it exits 77, which CTest counts as skipped, when the machine has no desktop."""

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


def eventually(read, timeout=20):
    """What `read` gives once it gives something, or None after the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = read()
        if value:
            return value
        time.sleep(0.1)
    return None


class Scenarios(unittest.TestCase):
    def setUp(self):
        try:
            self.desktop = self.enterContext(WineDesktop(ARGUMENTS.prefix))
        except DesktopUnavailable as reason:
            self.skipTest(str(reason))
        self.program = None

    def tearDown(self):
        if self.program is not None and self.program.poll() is None:
            self.program.kill()
            self.program.wait()

    def start(self, driver=True):
        """The program from a folder of its own, with the simulated driver
        beside it or none."""
        folder = self.desktop.scratch_path("program")
        os.makedirs(folder)
        shutil.copy(ARGUMENTS.program, os.path.join(folder, "vostrel.exe"))
        if driver:
            shutil.copy(ARGUMENTS.driver, os.path.join(folder, "GPIB-32.DLL"))
        environment = {**self.desktop.environment(), "GPIBSIM_LOG": self.desktop.scratch_path("calls.log")}
        self.program = subprocess.Popen(["wine", os.path.join(folder, "vostrel.exe")], cwd=folder,
                                        env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def windows(self):
        output = subprocess.run(["wine", ARGUMENTS.inspector], env=self.desktop.environment(),
                                capture_output=True, text=True, check=True).stdout
        return [window for window in json.loads(output) if window["class"] in ("TForm", "#32770")]

    def window(self, kind):
        return eventually(lambda: next((w for w in self.windows() if w["class"] == kind), None))

    def main_window(self):
        window = self.window("TForm")
        self.assertIsNotNone(window, "the main window did not appear")
        return window

    def control(self, window, kind, text=None):
        return next(c for c in window["controls"] if c["class"] == kind and (text is None or c["text"] == text))

    def click(self, rect, clicks=1):
        x, y = rect[0] + rect[2] // 2, rect[1] + rect[3] // 2
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(clicks), "--delay", "60",
                        "1"], env=self.desktop.environment(), check=True)
        time.sleep(0.3)

    def node(self, text):
        tree = self.control(self.main_window(), "SysTreeView32")
        return next(node for node in tree["nodes"] if node["text"] == text)

    def expand_all(self):
        for _ in range(3):
            for node in self.control(self.main_window(), "SysTreeView32")["nodes"]:
                if node["children"] and not node["expanded"] and node["rect"]:
                    self.click(node["rect"], clicks=2)

    def pane_lines(self):
        return self.control(self.main_window(), "Edit")["text"].split("\r\n")

    def screenshot(self, name):
        self.desktop.screenshot(os.path.join(ARGUMENTS.artifacts, name + ".png"))

    def assertEndsCleanly(self):
        self.assertEqual(self.program.wait(timeout=30), 0)
        with open(self.desktop.scratch_path("calls.log"), encoding="utf-8") as log:
            calls = log.read().splitlines()
        self.assertTrue(calls[-2].startswith("ibonl descriptor=0 value=0"), calls[-2:])
        self.assertEqual(calls[-1], "unload")

    def assertBox(self, caption, text, icon):
        box = self.window("#32770")
        self.assertIsNotNone(box, f"no box {text!r}")
        self.assertEqual(box["title"], caption)
        texts = [c["text"] for c in box["controls"] if c["class"] == "Static" and c["text"]]
        self.assertEqual(texts, [text])
        self.assertEqual([c["text"] for c in box["controls"] if c["class"] == "Button"], ["OK"])
        icons = [c for c in box["controls"] if c["class"] == "Static" and not c["text"] and c["style"] & 0x3 == 0x3]
        self.assertEqual(bool(icons), icon)
        return box

    def test_start_and_click_each_instrument(self):
        self.start()
        window = self.main_window()
        self.assertEqual(window["title"], TITLE)
        self.assertEqual(window["rect"][:2], [411, 56])
        self.assertEqual(window["client"][2:], [638, 402])
        self.assertTrue(self.control(window, "Button", "Refresh Tree")["focused"])
        self.expand_all()
        instruments = {"INST0, Addr 5": "5", "INST1, Addr 9": "9", "INST2, Addr 22": "22", "INST0, Addr 3": "3"}
        for text, address in instruments.items():
            with self.subTest(node=text):
                self.click(self.node(text)["rect"])
                self.assertEqual(eventually(lambda: self.pane_lines()[1:2])[0], "GPIB Address = " + address)
                self.assertTrue(self.node(text)["selected"])
        self.screenshot("click_each_instrument")

    def check_closing(self, close):
        self.start()
        window = self.main_window()
        close(window)
        self.assertEndsCleanly()

    def test_exit_button(self):
        self.check_closing(lambda window: self.click(self.control(window, "Button", "Exit")["rect"]))

    def test_close_box(self):
        def close(window):
            left, top, width, _ = window["rect"]
            for x in range(left + width - 2, left + width - 60, -1):
                hit = json.loads(subprocess.run(["wine", ARGUMENTS.inspector, "hit", str(x), str(top + 12)],
                                                env=self.desktop.environment(), capture_output=True,
                                                text=True).stdout)
                if hit["part"] == HTCLOSE:
                    self.click([x, top + 12, 1, 1])
                    return
            self.fail("no close box on the title bar")
        self.check_closing(close)

    def test_alt_f4(self):
        def close(window):
            self.click(self.control(window, "TPanel", "Device Properties")["rect"])
            subprocess.run(["xdotool", "key", "alt+F4"], env=self.desktop.environment(), check=True)
        self.check_closing(close)

    def test_no_library(self):
        self.start(driver=False)
        box = self.assertBox("Error", "LoadLibrary FAILED!", icon=True)
        self.assertEqual([w["class"] for w in self.windows()], ["#32770"])
        self.screenshot("no_library")
        self.click(self.control(box, "Button", "OK")["rect"])
        self.assertEqual(self.program.wait(timeout=30), 0)


def main():
    global ARGUMENTS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("scenario")
    for option in ("--program", "--driver", "--inspector", "--prefix", "--artifacts"):
        parser.add_argument(option, required=True)
    ARGUMENTS = parser.parse_args()
    suite = unittest.defaultTestLoader.loadTestsFromName("Scenarios.test_" + ARGUMENTS.scenario,
                                                         sys.modules[__name__])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    return SKIPPED if result.skipped else 0


if __name__ == "__main__":
    sys.exit(main())
