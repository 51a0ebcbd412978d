"""Makes the README's picture of the explorer from its real window on a private
virtual desktop: the simulator's own bench, the tree opened, an instrument
clicked and its lines in the pane, the window with its frame and nothing else.

    readme_screenshot.py --build <build folder> --output <PNG file>"""

import argparse
import os
import sys

import default_bench
from desktop import VirtualDesktop
from explorer import Explorer, eventually

INSTRUMENT = "INST0, Addr 5"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="the build folder holding vostrel and the simulator")
    parser.add_argument("--output", required=True, help="the PNG file to write")
    arguments = parser.parse_args()
    build_dir = os.path.abspath(arguments.build)

    with VirtualDesktop() as desktop:
        with Explorer(desktop, build_dir, os.path.join(build_dir, "simulator", "lib"),
                      desktop.scratch_path("calls.log")) as explorer:
            window = explorer.main_window()
            window.wait_until_active()
            window.expand_all()
            window.click_node(INSTRUMENT)
            lines = default_bench.INSTRUMENT_LINES[INSTRUMENT]
            shown = eventually(window.pane_lines, lines)
            if shown != lines:
                raise SystemExit(f"the pane shows {shown} for {INSTRUMENT}")
            window.screenshot_of_window(os.path.abspath(arguments.output))
            window.click_button("Exit")
            status = explorer.wait_for_end()
    if status != 0:
        raise SystemExit(f"the explorer ended with status {status}")
    print(f"wrote {arguments.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
