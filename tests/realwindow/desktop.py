"""A private desktop for one scenario: a virtual X display, a window manager
to frame and focus the windows, and a session bus with the accessibility bus
behind it, so that the explorer's widgets can be read as a screen reader reads
them. Nothing of the user's own desktop is touched: the display number is one
the X server picked as free, and home, configuration and runtime folders are
scratch folders of this desktop."""

import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from privatedisplay import read_announcement, start_private_display  # noqa: E402

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024

# ctest's SKIP_RETURN_CODE for the real-window tests: no virtual desktop here.
SKIPPED = 77


def run_for_ctest(suite):
    """Runs real-window tests and gives ctest's exit status: 0 when they pass,
    SKIPPED when they could not run for want of a desktop, 1 otherwise."""
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    return SKIPPED if result.skipped else 0


class DesktopUnavailable(Exception):
    """The machine has no virtual X server to run scenarios on."""


class VirtualDesktop:
    def __init__(self):
        self._scratch = None
        self._processes = []
        self.display = None
        self.environment = {}

    def __enter__(self):
        if shutil.which("Xvfb") is None:
            raise DesktopUnavailable("Xvfb is not installed (scripts/setup.sh installs it)")
        self._scratch = tempfile.TemporaryDirectory(prefix="vostrel-desktop-")
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exception):
        # The bus goes first so that the accessibility services it started
        # end with it, the display last.
        for process in reversed(self._processes):
            self._stop(process)
        self._processes.clear()
        if self._scratch is not None:
            self._scratch.cleanup()
            self._scratch = None
        return False

    def scratch_path(self, name):
        return os.path.join(self._scratch.name, name)

    def _start(self):
        home = self.scratch_path("home")
        runtime = self.scratch_path("runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.environment = {
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        }

        _, self.display = start_private_display(
            SCREEN_WIDTH, SCREEN_HEIGHT, lambda command, fds: self._spawn(command, "the-X-server.log", pass_fds=fds),
            ["-dpi", "96"])
        self.environment["DISPLAY"] = self.display

        # The first synthetic input switches the server's core keyboard and
        # pointer over to the devices that xdotool drives, and a window
        # manager that runs by then answers the keyboard's switch by dropping
        # and taking again all its key bindings, a gap that could swallow a
        # scenario's Alt+F4. Done before it starts, it grabs its bindings once,
        # on the keyboard that every later input comes from. The pointer rests
        # in a corner.
        subprocess.run(["xdotool", "mousemove", "0", "0", "key", "shift"], env=self._child_environment(),
                       check=True)
        self._start_window_manager()

        self.environment["DBUS_SESSION_BUS_ADDRESS"] = self._start_announcing(
            "the session bus",
            lambda fd: ["dbus-daemon", "--session", "--nofork", f"--print-address={fd}"])

        # This process reads the widgets through the same display and bus.
        os.environ.update(self.environment)

    def _child_environment(self):
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith(("QT_", "XDG_", "DBUS_", "AT_SPI", "WAYLAND_"))}
        environment.update(self.environment)
        return environment

    def _spawn(self, command, log_name, pass_fds=()):
        log = open(self.scratch_path(log_name), "wb")
        # Its own process group, so that stopping it also stops what it started.
        process = subprocess.Popen(command, env=self._child_environment(), stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                   start_new_session=True)
        log.close()
        self._processes.append(process)
        return process

    def _start_announcing(self, what, command_for_fd):
        read_end, write_end = os.pipe()
        try:
            process = self._spawn(command_for_fd(write_end), what.replace(" ", "-") + ".log",
                                  pass_fds=(write_end,))
        finally:
            os.close(write_end)
        return read_announcement(read_end, what, process)

    def _start_window_manager(self):
        """Starts openbox and returns once it manages windows. It claims the
        screen (and names itself on the root window) well before it has read
        its theme and fonts and entered its event loop, and a window mapped in
        that gap may stay unmanaged; the command given to --startup runs only
        once it is ready. Openbox closes every inherited descriptor in that
        command, so its word comes through a named pipe in the scratch folder,
        opened here for reading and writing so that it never reads as ended;
        openbox's own end is watched instead."""
        ready = self.scratch_path("window-manager-ready")
        os.mkfifo(ready)
        pipe = os.open(ready, os.O_RDWR | os.O_NONBLOCK)
        announce = shlex.join(["sh", "-c", "echo ready > " + shlex.quote(ready)])
        process = self._spawn(["openbox", "--sm-disable", "--startup", announce], "openbox.log")
        # Reading the theme and fonts takes seconds while another program
        # rebuilds a stale font cache.
        read_announcement(pipe, "openbox", process, timeout=60)

    @staticmethod
    def _stop(process):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()

    def spawn_program(self, command, environment, log_name):
        """Starts a program on this desktop with extra environment entries;
        its output goes to a log in the scratch folder."""
        log = open(self.scratch_path(log_name), "wb")
        process = subprocess.Popen(command, env={**self._child_environment(), **environment},
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        log.close()
        return process

    def program_output(self, log_name):
        with open(self.scratch_path(log_name), "rb") as log:
            return log.read().decode(errors="replace")

    def screenshot(self, path, window=None):
        """The whole screen, or one window with its frame, in the image format
        that the file name's extension names."""
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        target = ["-window", "root"] if window is None else ["-window", str(window), "-frame"]
        subprocess.run(["import", "-silent", *target, path], env=self._child_environment(), check=True)

    def settled_screenshot(self, path, window=None, timeout=20):
        """A screenshot as above, taken once two in a row agree pixel for
        pixel, so that what a program has just shown is drawn in full."""
        pixels = self.scratch_path("settling.ppm")
        previous = None
        deadline = time.monotonic() + timeout
        while True:
            self.screenshot(pixels, window)
            with open(pixels, "rb") as file:
                current = file.read()
            if current == previous:
                break
            if time.monotonic() > deadline:
                raise AssertionError(f"the screen did not settle within {timeout} s")
            previous = current
            time.sleep(0.1)
        subprocess.run(["convert", pixels, path], check=True)
