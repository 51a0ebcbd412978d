"""The one way the Python tests start a private X display: Xvfb on a display
number it picks as free itself and announces on a pipe, within a deadline, so
that no test touches the user's own display or hangs on a server that never
comes up."""

import os
import select
import time


def read_announcement(fd, what, process, timeout=20):
    """Reads the line that a starting server writes once it is ready, and
    gives up at the deadline or as soon as the process ends before."""
    data = b""
    deadline = time.monotonic() + timeout
    try:
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0:
                raise RuntimeError(f"{what} did not announce itself within {timeout} s")
            if not select.select([fd], [], [], min(left, 0.1))[0]:
                if process.poll() is not None:
                    raise RuntimeError(f"{what} ended before announcing itself")
                continue
            chunk = os.read(fd, 4096)
            if not chunk:
                raise RuntimeError(f"{what} ended before announcing itself")
            data += chunk
    finally:
        os.close(fd)
    return data.decode().strip()


def start_private_display(width, height, spawn, extra_arguments=(), timeout=20):
    """Starts Xvfb with a screen of this size through `spawn(command,
    pass_fds)`, which returns the process; gives the process and the
    display's name (":<number>") once the server is ready."""
    read_end, write_end = os.pipe()
    try:
        process = spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                         "-nolisten", "tcp", "-noreset", *extra_arguments], (write_end,))
    except BaseException:
        os.close(read_end)
        raise
    finally:
        os.close(write_end)
    return process, ":" + read_announcement(read_end, "the X server", process, timeout)
