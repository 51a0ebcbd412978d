"""The explorer at twice the density its window was laid out for. Started with
QT_SCALE_FACTOR=2 on a private virtual desktop, it must show the window it
shows at the design density in proportion: its place, its client area and
every control twice as large, each edge within 2 pixels. The controls are
found on screenshots by colour: the two header panels by the highlight colour
that fills them, the tree and the pane by their white.

    density_check.py --build <build folder> --artifacts <folder>

leaves a screenshot at each density in the artifacts folder and exits 77, which
CTest counts as skipped, only when the machine has no virtual X server."""

import argparse
import os
import re
import subprocess
import sys
import unittest
from typing import NamedTuple

# The desktop harness lives with the real-window scenarios.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "realwindow"))

import xwindows
from desktop import DesktopUnavailable, VirtualDesktop, run_for_ctest
from explorer import Explorer, wait_until
from xwindows import Rect

BUILD_DIR = None
ARTIFACTS_DIR = None

# How far an edge may stray from twice its place: a line that the style draws
# one device pixel wide at any density moves an edge inside it by a pixel.
TOLERANCE = 2

# Each control looked for: its rectangle in the window's layout, in client
# pixels at the design density, and a point of it that shows nothing but its
# fill, clear of its text, its nodes and its frame.
CONTROLS = {
    "Panel1": (Rect(32, 46, 201, 20), (35, 56)),
    "Panel2": (Rect(256, 108, 313, 20), (259, 118)),
    "TreeView1": (Rect(32, 64, 201, 283), (226, 340)),
    "Memo1": (Rect(256, 128, 313, 193), (562, 314)),
}


class ScaledDesktop:
    """The private desktop, starting every program on it at one scale."""

    def __init__(self, desktop, scale):
        self._desktop = desktop
        self._scale = scale

    def spawn_program(self, command, environment, log_name):
        return self._desktop.spawn_program(command, {**environment, "QT_SCALE_FACTOR": str(self._scale)},
                                           log_name)

    def __getattr__(self, name):
        return getattr(self._desktop, name)


class Screenshot(NamedTuple):
    """The screen as RGB pixels, row by row, of `sample` bytes a channel."""
    width: int
    height: int
    sample: int
    pixels: bytes

    @classmethod
    def read(cls, path):
        """Reads the binary PPM that import writes for a .ppm path, of 8 or 16
        bits a channel as its build of ImageMagick has it."""
        with open(path, "rb") as file:
            data = file.read()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        if header is None:
            raise AssertionError(f"{path} is no binary PPM")
        width, height, maximum = (int(field) for field in header.groups())
        return cls(width, height, 1 if maximum < 256 else 2, data[header.end():])

    def colour(self, x, y):
        size = 3 * self.sample
        start = (y * self.width + x) * size
        return self.pixels[start:start + size]

    def region(self, within, x, y):
        """The bounding rectangle of the pixels of the colour at (x, y) that
        connect to it inside `within`, in coordinates relative to `within`."""
        colour = self.colour(within.x + x, within.y + y)
        seen = bytearray(within.width * within.height)
        seen[y * within.width + x] = 1
        pending = [(x, y)]
        left, top, right, bottom = x, y, x, y
        while pending:
            px, py = pending.pop()
            left, top, right, bottom = min(left, px), min(top, py), max(right, px), max(bottom, py)
            for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                if (0 <= nx < within.width and 0 <= ny < within.height and not seen[ny * within.width + nx]
                        and self.colour(within.x + nx, within.y + ny) == colour):
                    seen[ny * within.width + nx] = 1
                    pending.append((nx, ny))
        return Rect(left, top, right - left + 1, bottom - top + 1), colour


class View(NamedTuple):
    """What a run of the program shows at one scale."""
    frame_origin: tuple
    frame_size: tuple
    client_size: tuple
    controls: dict  # name: (rectangle in the client area, fill colour)


def doubled(rect):
    return Rect(2 * rect.x, 2 * rect.y, 2 * rect.width, 2 * rect.height)


def edges(rect):
    return (rect.x, rect.y, rect.x + rect.width, rect.y + rect.height)


class HighDensity(unittest.TestCase):
    def setUp(self):
        try:
            self.desktop = self.enterContext(VirtualDesktop())
        except DesktopUnavailable as reason:
            self.skipTest(str(reason))

    def settled_screenshot(self, name):
        """The screen once two screenshots in a row agree, so that the window
        is drawn in full."""
        path = self.desktop.scratch_path(name + ".ppm")
        previous = None

        def settled():
            nonlocal previous
            self.desktop.screenshot(path)
            shot = Screenshot.read(path)
            agreed = shot == previous
            previous = shot
            return shot if agreed else None

        return wait_until(settled, "the window to be drawn in full", interval=0.1)

    def view(self, scale):
        name = f"density-{scale}x"
        log = self.desktop.scratch_path(name + "-calls.log")
        library_dir = os.path.join(BUILD_DIR, "simulator", "lib")
        with Explorer(ScaledDesktop(self.desktop, scale), BUILD_DIR, library_dir, log) as explorer:
            window = explorer.main_window()
            screen = xwindows.screen_rect()
            # The doubled window at twice its place would reach past the
            # screen's edge; it moves just enough to fit, once framed.
            frame = wait_until(lambda: window.frame if window.frame.x + window.frame.width <= screen.width else None,
                               "the window to move onto the screen")
            # A screenshot shows only what is on the screen.
            subprocess.run(["xdotool", "windowmove", str(window.id), "0", "0"], check=True)
            wait_until(lambda: window.client.x + window.client.width <= screen.width
                       and window.client.y + window.client.height <= screen.height,
                       "the window to fit on the screen")
            client = window.client
            shot = self.settled_screenshot(name)
            self.desktop.screenshot(os.path.join(ARTIFACTS_DIR, name + ".png"))
        controls = {control: shot.region(client, scale * x, scale * y)
                    for control, (_, (x, y)) in CONTROLS.items()}
        return View((frame.x, frame.y), (frame.width, frame.height), (client.width, client.height), controls)

    def assertEdgesNear(self, actual, expected, what):
        for edge, (got, wanted) in zip(("left", "top", "right", "bottom"), zip(edges(actual), edges(expected))):
            self.assertLessEqual(abs(got - wanted), TOLERANCE,
                                 f"{what}: {edge} edge at {got}, expected {wanted} ({actual} against {expected})")

    def test_window_doubles(self):
        design = self.view(1)
        dense = self.view(2)

        self.assertEqual(design.client_size, (638, 402))
        self.assertEqual(dense.client_size, tuple(2 * length for length in design.client_size))
        # Twice the place, moved just enough for the frame to fit the screen.
        screen = xwindows.screen_rect()
        for got, wanted, frame, extent in zip(dense.frame_origin, design.frame_origin, dense.frame_size,
                                              (screen.width, screen.height)):
            fitted = max(0, min(2 * wanted, extent - frame))
            self.assertLessEqual(abs(got - fitted), TOLERANCE,
                                 f"frame at {dense.frame_origin}, expected {fitted} from twice {design.frame_origin}")
        for control, (layout, _) in CONTROLS.items():
            with self.subTest(control):
                found, colour = design.controls[control]
                self.assertEdgesNear(found, layout, f"{control} at the design density")
                dense_found, dense_colour = dense.controls[control]
                self.assertEqual(dense_colour, colour, f"{control} is filled in another colour at twice the density")
                self.assertEdgesNear(dense_found, doubled(found), f"{control} at twice the density")


def main():
    global BUILD_DIR, ARTIFACTS_DIR
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="the build folder holding vostrel and the simulator")
    parser.add_argument("--artifacts", required=True, help="where the screenshots go")
    arguments = parser.parse_args()
    BUILD_DIR = os.path.abspath(arguments.build)
    ARTIFACTS_DIR = os.path.abspath(arguments.artifacts)
    os.makedirs(ARTIFACTS_DIR, exist_ok=True)

    suite = unittest.defaultTestLoader.loadTestsFromTestCase(HighDensity)
    return run_for_ctest(suite)


if __name__ == "__main__":
    sys.exit(main())
