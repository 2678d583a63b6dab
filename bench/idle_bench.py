"""What the program costs all day: armed for dictation, with its window closed to the tray and no model loaded."""

import contextlib
import os
import re
import time
from pathlib import Path

from harness.desktop import Desktop
from harness.dictation import prepare_for_dictation
from harness.processes import end_process_group
from harness.program import BUILD, Quenlix
from harness.waiting import wait_for
from support.report import report_excess, report_ratio

SHOWN_SECONDS = 3
SETTLING_SECONDS = 20
MEASURED_SECONDS = 20


def process_tree(pid):
    """The /proc folders of a process and of its descendants, which here are WebKit's helpers."""
    folder = Path(f"/proc/{pid}")
    yield folder
    for children in folder.glob("task/*/children"):
        with contextlib.suppress(FileNotFoundError):  # a thread can end at any moment
            for child in children.read_text().split():
                yield from process_tree(child)


def processor_seconds(process):
    statuses = [(folder / "stat").read_text().rpartition(")")[2].split() for folder in process_tree(process.pid)]
    user, system = 11, 12
    return sum(int(fields[user]) + int(fields[system]) for fields in statuses) / os.sysconf("SC_CLK_TCK")


def proportional_megabytes(process):
    reports = [(folder / "smaps_rollup").read_text() for folder in process_tree(process.pid)]
    return sum(int(re.search(r"^Pss:\s+(\d+)", report, re.MULTILINE)[1]) for report in reports) / 1024


def idle_cost(desktop, process, title):
    """Closes the window, and returns the percentage of a core and the megabytes that remain in use."""
    desktop.xdotool("windowactivate", "--sync", desktop.wait_for_window(title))
    time.sleep(SHOWN_SECONDS)
    desktop.xdotool("key", "alt+F4")
    wait_for(lambda: not desktop.visible_window(title), "the window to hide")
    time.sleep(SETTLING_SECONDS)

    before = processor_seconds(process)
    time.sleep(MEASURED_SECONDS)
    cost = (processor_seconds(process) - before) / MEASURED_SECONDS * 100, proportional_megabytes(process)
    end_process_group(process)
    return cost


def main():
    with Desktop() as desktop, Quenlix(desktop) as quenlix:
        prepare_for_dictation(quenlix)
        program = quenlix.launch()
        quenlix.wait_for_log("Shortcuts initialized")
        processor, memory = idle_cost(desktop, program, "Quenlix")
        _, bare_memory = idle_cost(desktop, quenlix.spawn(BUILD / "bench/bare_web_views", 2), "Bare")

    report_excess("Processor use, hidden in the tray", "none", processor, 0, "% of a core", 0.5)
    report_ratio("Memory (PSS), hidden in the tray", "a bare program with two web views", memory, bare_memory, "MB", 1.3)


if __name__ == "__main__":
    main()
