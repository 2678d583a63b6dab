"""From starting the program to its first page on the screen, against a window with a bare web view."""

import ctypes
import statistics
import time

from harness.desktop import Desktop
from harness.dictation import prepare_for_dictation
from harness.processes import end_process_group
from harness.program import BUILD, Quenlix
from harness.waiting import PATIENCE, wait_for
from support.report import report_ratio

ROUNDS = 11
# The corner of a centred window in which both pages have something green: the sidebar's logo, the bare heading.
CORNER = (300, 115, 176, 100)
GREEN = bytes.fromhex("0bb321")


class Image(ctypes.Structure):
    """The beginning of an XImage."""

    _fields_ = [("size_and_format", ctypes.c_int * 4), ("data", ctypes.c_void_p)]


class Screen:
    """Reads pixels in this process, since a screenshot program takes longer than what is measured."""

    def __init__(self, desktop):
        self._x11 = ctypes.CDLL("libX11.so.6")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XGetImage.restype = ctypes.POINTER(Image)
        self._display = ctypes.c_void_p(self._x11.XOpenDisplay(desktop.environment["DISPLAY"].encode()))

    def shows_page(self):
        all_planes, z_pixmap = ctypes.c_ulong(-1), 2
        root = self._x11.XDefaultRootWindow(self._display)
        image = self._x11.XGetImage(self._display, root, *CORNER, all_planes, z_pixmap)
        pixels = ctypes.string_at(image.contents.data, CORNER[2] * CORNER[3] * 4)
        self._x11.XDestroyImage(image)
        return GREEN in pixels

    def close(self):
        self._x11.XCloseDisplay(self._display)


def milliseconds_to_page(screen, quenlix, *command):
    wait_for(lambda: not screen.shows_page(), "the last window to go")
    start = time.perf_counter()
    process = quenlix.spawn(*command)
    while not screen.shows_page():
        assert time.perf_counter() - start < PATIENCE, f"{command} paints no page"
        time.sleep(0.004)
    elapsed = time.perf_counter() - start
    end_process_group(process)
    return elapsed * 1000


def main():
    with Desktop() as desktop, Quenlix(desktop) as quenlix:
        prepare_for_dictation(quenlix)
        screen = Screen(desktop)
        commands = [[quenlix.executable], [BUILD / "bench/bare_web_views", 1]]
        rounds = [[milliseconds_to_page(screen, quenlix, *command) for command in commands] for _ in range(ROUNDS)]
        screen.close()

    launch, bare = map(statistics.median, zip(*rounds))
    report_ratio("Launch to the first painted page", "a bare web-view window", launch, bare, "ms", 1.5)


if __name__ == "__main__":
    main()
