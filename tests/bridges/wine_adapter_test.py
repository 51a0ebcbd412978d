"""Runs the Windows adapter bridge's test program under wine in front of two
simulated adapters (the Linux program gpibsim-adapter), each behind a wine COM
port that is a link to its pseudo-terminal: COM5 plays the default bench,
COM6 goes away in the middle of its first reply. Afterwards it checks that
COM5's adapter heard a click's exact conversation.

    wine_adapter_test.py --adapter-simulator <gpibsim-adapter> --test <adapter_windows_test.exe>

Exits 77, which CTest counts as skipped, when no simulated adapter was built
for this machine."""

import argparse
import os
import subprocess
import sys
import tempfile

SKIPPED = 77
CLICK = ["++addr 5", "++clr", "++addr 5", "*IDN?" + "\\x00" * 95 + "\\x1B\\x0A", "++addr 5", "++read eoi"]


def start_adapter(simulator, log, *options):
    adapter = subprocess.Popen([simulator, "--log", log, *options], stdout=subprocess.PIPE, text=True,
                               env={**os.environ, "GPIBSIM_BENCH": ""})
    port = adapter.stdout.readline().strip()
    if not port:
        adapter.kill()
        raise RuntimeError("gpibsim-adapter named no port")
    return adapter, port


def link_com_port(number, target):
    link = os.path.join(os.environ["WINEPREFIX"], "dosdevices", "com%d" % number)
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(target, link)
    return link


def contains_run(lines, run):
    return any(lines[k:k + len(run)] == run for k in range(len(lines)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--adapter-simulator", default="")
    parser.add_argument("--test", required=True)
    arguments = parser.parse_args()
    if not os.access(arguments.adapter_simulator, os.X_OK):
        print("no simulated adapter for this machine: configure with -DVOSTREL_HOST_ADAPTER_SIMULATOR=<path>"
              " (scripts/windows-test.sh does)")
        return SKIPPED
    with tempfile.TemporaryDirectory() as folder:
        heard = os.path.join(folder, "heard.log")
        adapters, links = [], []
        try:
            adapter, port = start_adapter(arguments.adapter_simulator, heard)
            adapters.append(adapter)
            links.append(link_com_port(5, port))
            adapter, port = start_adapter(arguments.adapter_simulator, os.path.join(folder, "vanishing.log"),
                                          "--vanish-mid-reply")
            adapters.append(adapter)
            links.append(link_com_port(6, port))
            environment = {**os.environ, "ADAPTER_TEST_PORT": "COM5", "ADAPTER_TEST_VANISHING_PORT": "COM6"}
            status = subprocess.run(["wine", arguments.test], env=environment, timeout=240).returncode
        finally:
            for adapter in adapters:
                adapter.kill()
                adapter.wait()
            for link in links:
                os.remove(link)
        with open(heard, encoding="latin-1") as log:
            lines = log.read().splitlines()
        if not contains_run(lines, CLICK):
            print("COM5's adapter did not hear a click's conversation; it heard:\n  " + "\n  ".join(lines))
            return 1
        return status


if __name__ == "__main__":
    sys.exit(main())
