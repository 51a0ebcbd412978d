"""A private wine desktop: a virtual X display, and on it wine's own virtual
desktop, where wine draws the frames, title bars and boxes as Windows does.
The wine prefix is set up once (scripts/wine-prefix.sh) and kept; its wine
server lives as long as the desktop. A screen density other than 96 dots per
inch is the system's setting in the prefix, as a user would set it.

    winedesktop.py --prefix <folder> [--dpi N] -- <command...>

runs the command on such a desktop and exits with its status, or 77, which
CTest counts as skipped, when the machine has no virtual X server or no wine."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
SKIPPED = 77
SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from privatedisplay import start_private_display  # noqa: E402


class DesktopUnavailable(Exception):
    """The machine lacks what a wine desktop needs."""


class WineDesktop:
    def __init__(self, prefix, dpi=96):
        self.prefix = os.path.abspath(prefix)
        self.dpi = dpi
        self.display = None
        self._xvfb = None
        self._scratch = None

    def __enter__(self):
        for program in ("Xvfb", "wine", "wineserver"):
            if shutil.which(program) is None:
                raise DesktopUnavailable(f"{program} is not installed (scripts/install-packages.sh installs it)")
        self._scratch = tempfile.TemporaryDirectory(prefix="vostrel-wine-desktop-")
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exception):
        if self.display is not None:
            subprocess.run(["wineserver", "-k"], env=self.environment(), stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.environment(), stderr=subprocess.DEVNULL)
        if self._xvfb is not None:
            self._xvfb.terminate()
            self._xvfb.wait()
        if self._scratch is not None:
            self._scratch.cleanup()
        return False

    def environment(self):
        environment = dict(os.environ)
        environment.update({"WINEPREFIX": self.prefix, "WINEDEBUG": "-all", "WINEARCH": "win64",
                            "WINEDLLOVERRIDES": "mscoree,mshtml=", "DISPLAY": self.display or ""})
        return environment

    def scratch_path(self, name):
        return os.path.join(self._scratch.name, name)

    def _start(self):
        def spawn(command, fds):
            self._xvfb = subprocess.Popen(command, pass_fds=fds, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL, start_new_session=True)
            return self._xvfb
        try:
            _, self.display = start_private_display(SCREEN_WIDTH, SCREEN_HEIGHT, spawn)
        except RuntimeError as failure:
            raise DesktopUnavailable(f"Xvfb did not start: {failure}") from failure

        # The prefix as every Windows test of a run has it, then this desktop's
        # settings; the server is started again so that they hold from the
        # first window on.
        subprocess.run(["bash", "-c", 'source "$0/wine-prefix.sh" && vostrel_wine_prefix', SCRIPTS],
                       env={**self.environment(), "VOSTREL_WINEPREFIX": self.prefix}, check=True)
        settings = self.scratch_path("desktop.reg")
        with open(settings, "w", encoding="utf-16") as file:
            file.write("Windows Registry Editor Version 5.00\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n\"Desktop\"=\"Default\"\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"
                       f"\"Default\"=\"{SCREEN_WIDTH}x{SCREEN_HEIGHT}\"\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
                       f"\"LogPixels\"=dword:{self.dpi:08x}\r\n")
        subprocess.run(["wine", "regedit", "/S", settings], env=self.environment(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._start_server()

    def _start_server(self):
        """A fresh wine server for the prefix, with wine's background services
        started by a first program that needs nothing of them. Now and then
        that first program of a server never ends, and nor would the next one:
        the server is then started anew."""
        for _ in range(3):
            subprocess.run(["wineserver", "-k"], env=self.environment(), stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.environment(), stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-p"], env=self.environment(), check=True)
            try:
                subprocess.run(["wine", "cmd", "/c", "exit"], env=self.environment(), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=True)
                return
            except subprocess.TimeoutExpired:
                continue
        raise RuntimeError("wine's first program on the desktop did not end")

    def wine_path(self, path):
        """The Windows name of a file of this machine."""
        return subprocess.run(["winepath", "-w", path], env=self.environment(), capture_output=True, text=True,
                              check=True).stdout.strip()

    def screenshot(self, path):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        subprocess.run(["import", "-silent", "-window", "root", path], env=self.environment(), check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--prefix", required=True, help="the wine prefix of the desktop's programs")
    parser.add_argument("--dpi", type=int, default=96)
    parser.add_argument("command", nargs="+")
    arguments = parser.parse_args()
    try:
        with WineDesktop(arguments.prefix, arguments.dpi) as desktop:
            return subprocess.run(arguments.command, env=desktop.environment()).returncode
    except DesktopUnavailable as reason:
        print(f"skipped: {reason}", file=sys.stderr)
        return SKIPPED


if __name__ == "__main__":
    sys.exit(main())
