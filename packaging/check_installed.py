"""The programs of the Debian package, unpacked under a prefix, run the way a
user runs them, on a private virtual desktop with a window manager (the harness
of tests/realwindow): vostrel-sim comes up on the simulator's built-in bench
and on a bench file it is given and ends with status 0 when closed from its
title bar; vostrel-linux-gpib shows the bench that the stand-in for the Linux
GPIB library plays; vostrel-adapter, given a simulated adapter's port, shows
the bench the adapter plays; vostrel alone, with no driver on the library search, shows
the error box "LoadLibrary FAILED!" and ends with status 0 once it is answered;
vostrel-scan --driver sim lists the built-in bench from the installed
simulator's folder.

    check_installed.py <prefix of the unpacked package, its usr folder>
                       --linux-gpib-stand-in <folder of the stand-in libgpib.so.0>
                       --adapter-simulator <gpibsim-adapter>
"""

import argparse
import json
import os
import subprocess
import sys
import unittest

# The desktop harness lives with the real-window scenarios.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "realwindow"))

import xwindows
from desktop import VirtualDesktop
from explorer import TITLE, Explorer, wait_until

PREFIX = None
STAND_IN_DIR = None
ADAPTER_SIMULATOR = None


class InstalledPrograms(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enterContext(VirtualDesktop())

    def launch(self, name, *arguments, launcher="vostrel-sim", environment=None):
        """Runs a launcher as from a user's shell, waits for its main window
        and closes it from the title bar; returns the lines of the driver's
        call log once the program has ended with status 0."""
        log = self.desktop.scratch_path(name + "-calls.log")
        process = self.desktop.spawn_program(
            [os.path.join(PREFIX, "bin", launcher), *arguments],
            {"QT_QPA_PLATFORM": "xcb", "GPIBSIM_LOG": log, **(environment or {})},
            name + ".log")
        try:
            # The launcher hands its process over to the program itself.
            window = wait_until(lambda: next((window for window in xwindows.managed_windows()
                                              if xwindows.process_of(window) == process.pid), None),
                                "the main window of " + launcher)
            self.assertEqual(xwindows.title(window), TITLE)
            xwindows.close_from_window_manager(window)
            self.assertEqual(process.wait(timeout=20), 0, self.desktop.program_output(name + ".log"))
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        # The adapter bridge writes no call log; the Linux GPIB stand-in does.
        if not os.path.exists(log):
            return []
        with open(log, encoding="utf-8") as file:
            return file.read().splitlines()

    def test_launcher_serves_the_built_in_bench(self):
        calls = self.launch("built-in")
        self.assertEqual(calls[0], "load")
        self.assertTrue(calls[1].startswith("SendIFC board=0 "), calls[1])

    def test_launcher_serves_the_bench_file_given(self):
        calls = self.launch("example", os.path.join(PREFIX, "share", "vostrel", "example.toml"))
        # Board 2 exists on the example bench and not on the built-in one.
        found = [call for call in calls if call.startswith("ibfind name=GPIB2 ")]
        self.assertTrue(found and not found[0].endswith("result=-1"), found)

    def test_linux_gpib_launcher_reaches_the_library(self):
        # The stand-in takes the place of an installed libgpib0 on the search.
        calls = self.launch("linux-gpib", launcher="vostrel-linux-gpib",
                            environment={"LD_LIBRARY_PATH": STAND_IN_DIR})
        self.assertEqual(calls[0], "load libgpib.so.0")
        self.assertTrue(calls[1].startswith("SendIFC board=0 -> ibsta=0130 "), calls[1])
        self.assertIn("unload libgpib.so.0", calls)

    def test_adapter_launcher_reaches_the_adapter_named(self):
        heard = self.desktop.scratch_path("adapter-heard.log")
        adapter = subprocess.Popen([ADAPTER_SIMULATOR, "--log", heard], stdout=subprocess.PIPE, text=True)
        try:
            port = adapter.stdout.readline().strip()
            self.launch("adapter", port, launcher="vostrel-adapter")
        finally:
            adapter.kill()
            adapter.wait()
        with open(heard, encoding="latin-1") as file:
            lines = file.read().splitlines()
        # The listener search of the tree went to the adapter, after its setup.
        self.assertEqual(lines[0], "++ver")
        self.assertIn("++fndl", lines)

    def test_program_alone_finds_no_driver(self):
        searched = subprocess.run(["ldconfig", "-p"], capture_output=True, text=True, check=True).stdout
        if "GPIB-32.DLL" in searched:
            self.skipTest("this system has a GPIB-32.DLL of its own on the library search")
        nowhere = self.desktop.scratch_path("no-driver")
        os.makedirs(nowhere)
        log = self.desktop.scratch_path("no-driver-calls.log")
        with Explorer(self.desktop, os.path.join(PREFIX, "bin"), nowhere, log) as explorer:
            box = explorer.message_box()
            self.assertEqual(box.title, "Error")
            self.assertEqual(box.text, "LoadLibrary FAILED!")
            box.dismiss_with_enter()
            self.assertEqual(explorer.wait_for_end(), 0, explorer.output())
        self.assertFalse(os.path.exists(log), "a simulated driver was loaded with none on the search")

    def test_scan_lists_the_installed_simulators_bench(self):
        log = self.desktop.scratch_path("scan-calls.log")
        scan = subprocess.run([os.path.join(PREFIX, "bin", "vostrel-scan"), "--driver", "sim", "--json"],
                              capture_output=True, text=True, env={**os.environ, "GPIBSIM_LOG": log}, timeout=60)
        self.assertEqual(scan.returncode, 0, scan.stderr)
        boards = json.loads(scan.stdout)["boards"]
        self.assertEqual([board["name"] for board in boards if board["exists"]], ["GPIB0", "GPIB1"])
        with open(log, encoding="utf-8") as file:
            self.assertEqual(file.read().splitlines()[-1], "unload")


def main():
    global PREFIX, STAND_IN_DIR, ADAPTER_SIMULATOR
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("prefix", help="the usr folder of the unpacked package")
    parser.add_argument("--linux-gpib-stand-in", required=True, help="the folder of the stand-in libgpib.so.0")
    parser.add_argument("--adapter-simulator", required=True, help="the simulated USB GPIB adapter program")
    arguments = parser.parse_args()
    ADAPTER_SIMULATOR = os.path.abspath(arguments.adapter_simulator)
    PREFIX = os.path.abspath(arguments.prefix)
    STAND_IN_DIR = os.path.abspath(arguments.linux_gpib_stand_in)
    # The programs start with none of the driver settings a build or a test
    # run may have left in this environment, as in a user's fresh shell.
    for variable in ("LD_LIBRARY_PATH", "GPIBSIM_BENCH", "GPIBSIM_LOG"):
        os.environ.pop(variable, None)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(InstalledPrograms)
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
