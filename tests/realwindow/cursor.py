"""The pointer's cursor as the X server shows it now, read with the XFixes
extension through ctypes: its size, hot spot and pixels, which tell one cursor
shape from another whoever set it."""

import ctypes
import time


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


_x11 = None
_xfixes = None


def _libraries():
    global _x11, _xfixes
    if _x11 is None:
        try:
            _x11 = ctypes.CDLL("libX11.so.6")
            _xfixes = ctypes.CDLL("libXfixes.so.3")
        except OSError as missing:
            raise SystemExit(f"cannot read the cursor ({missing}); scripts/setup.sh installs libxfixes3") from missing
        _x11.XOpenDisplay.restype = ctypes.c_void_p
        _x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        _x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        _x11.XFree.argtypes = [ctypes.c_void_p]
        _xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
        _xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    return _x11, _xfixes


def shape():
    """The cursor shown now on the display named by DISPLAY, as (width,
    height, hot spot x, hot spot y, pixels)."""
    x11, xfixes = _libraries()
    display = x11.XOpenDisplay(None)
    if not display:
        raise AssertionError("cannot open the display to read the cursor")
    try:
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            raise AssertionError("the X server gave no cursor image")
        cursor = image.contents
        pixels = tuple(cursor.pixels[i] for i in range(cursor.width * cursor.height))
        result = (cursor.width, cursor.height, cursor.xhot, cursor.yhot, pixels)
        x11.XFree(image)
        return result
    finally:
        x11.XCloseDisplay(display)


def settled_shape(timeout=10, interval=0.1):
    """The cursor once two reads `interval` apart agree: what the window under
    a pointer just moved shows, not what stood there before the move."""
    deadline = time.monotonic() + timeout
    last = shape()
    while True:
        time.sleep(interval)
        now = shape()
        if now == last:
            return now
        if time.monotonic() > deadline:
            raise AssertionError(f"the cursor did not settle within {timeout} s")
        last = now
