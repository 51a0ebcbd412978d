"""The windows on the display as the window manager shows them, and the mouse
and keyboard of the user, through the standard X tools (xprop, xwininfo,
xdotool, wmctrl). All functions act on the display named by DISPLAY."""

import re
import subprocess
from typing import NamedTuple


class Rect(NamedTuple):
    x: int
    y: int
    width: int
    height: int

    @property
    def centre(self):
        return (self.x + self.width / 2, self.y + self.height / 2)


ROOT = "root"


def _run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def _property(window, name):
    """The value part of one xprop line, or None when the window lacks it."""
    target = ["-root"] if window is ROOT else ["-id", str(window)]
    output = subprocess.run(["xprop", *target, "-notype", name], capture_output=True, text=True).stdout.strip()
    # "NAME = value" for texts and numbers, "NAME: window id # 0x..." for
    # windows, "NAME:  not found." when the window lacks it.
    match = re.fullmatch(re.escape(name) + r"(?: = |:)(.*)", output, re.DOTALL)
    if match is None or match.group(1).strip() in ("not found.", "no such atom on any window."):
        return None
    return match.group(1)


def _strings(value):
    """The quoted strings of an xprop value, unescaped."""
    return [re.sub(r"\\(.)", r"\1", text) for text in re.findall(r'"((?:[^"\\]|\\.)*)"', value or "")]


def _numbers(value):
    return [int(number, 0) for number in re.findall(r"0x[0-9a-fA-F]+|\d+", value or "")]


def managed_windows():
    """The windows the window manager shows, oldest first."""
    return _numbers(_property(ROOT, "_NET_CLIENT_LIST"))


def active_window():
    numbers = _numbers(_property(ROOT, "_NET_ACTIVE_WINDOW"))
    return numbers[0] if numbers else None


def process_of(window):
    numbers = _numbers(_property(window, "_NET_WM_PID"))
    return numbers[0] if numbers else None


def title(window):
    """What the title bar shows: the toolkit's UTF-8 name."""
    texts = _strings(_property(window, "_NET_WM_NAME"))
    return texts[0] if texts else None


def legacy_title(window):
    texts = _strings(_property(window, "WM_NAME"))
    return texts[0] if texts else None


def window_class(window):
    """(instance, class) of WM_CLASS."""
    return tuple(_strings(_property(window, "WM_CLASS")))


def _field(xwininfo, label):
    """One number of xwininfo's report."""
    return int(re.search(re.escape(label) + r":\s+(-?\d+)", xwininfo).group(1))


def client_rect(window):
    """The window's own area in screen coordinates, without the frame."""
    info = _run("xwininfo", "-id", str(window))
    return Rect(_field(info, "Absolute upper-left X"), _field(info, "Absolute upper-left Y"),
                _field(info, "Width"), _field(info, "Height"))


def frame_rect(window):
    """The window with the border and title bar the window manager put around it."""
    left, right, top, bottom = _numbers(_property(window, "_NET_FRAME_EXTENTS"))
    client = client_rect(window)
    return Rect(client.x - left, client.y - top, client.width + left + right, client.height + top + bottom)


def screen_rect():
    info = _run("xwininfo", "-root")
    return Rect(0, 0, _field(info, "Width"), _field(info, "Height"))


def move_pointer(x, y):
    """The real pointer moved to a screen point, without a click."""
    _run("xdotool", "mousemove", str(round(x)), str(round(y)))


def click(x, y):
    """A left click of the real pointer at a screen point."""
    _run("xdotool", "mousemove", str(round(x)), str(round(y)), "click", "1")


def press_keys(keys):
    """Keys typed on the keyboard, to whichever window has the focus."""
    _run("xdotool", "key", keys)


def close_from_window_manager(window):
    """The window manager's close, as its title bar button gives it."""
    _run("wmctrl", "-i", "-c", hex(window))
