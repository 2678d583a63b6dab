import json
import uuid

from .program import BUILD
from .waiting import wait_for


class Editor:
    """Another application's window with a text box, which has the focus once it is open.

    `busy_at_paste` makes it stall that many seconds at each paste key, as an application on a loaded machine does;
    `ignores_paste` makes it take those keys without ever reading the clipboard."""

    def __init__(self, desktop, busy_at_paste=0, ignores_paste=False):
        self._desktop = desktop
        self._report = desktop.folder / f"editor-{uuid.uuid4().hex}.json"
        options = [f"--busy-at-paste={round(busy_at_paste * 1000)}"] + (["--ignore-paste"] if ignores_paste else [])
        self.process = desktop.spawn(BUILD / "test-bin/test_editor", *options, self._report)
        wait_for(self._report.exists, "the editor")
        self.window = desktop.run("xdotool", "search", "--sync", "--onlyvisible", "--pid", self.process.pid).split()[0]
        self.focus()

    def _state(self):
        return json.loads(self._report.read_text())

    def focus(self):
        """Takes the focus back, as from a window that has opened since."""
        self._desktop.xdotool("windowactivate", "--sync", self.window)
        wait_for(self.has_focus, "the editor to have the focus")

    def has_focus(self):
        return self._state()["focused"]

    def text(self):
        return self._state()["text"]

    def text_and_when_it_changed(self):
        """The text, and when it last changed, in milliseconds of the clock of `time.perf_counter`."""
        state = self._state()
        return state["text"], state["changed_at"]

    def keys(self):
        """The key presses so far, bare modifiers aside: "a", "space", "ctrl+shift+v", "super+Return"."""
        return self._state()["keys"]

    def wait_for_text(self, text):
        """Waits until the box holds exactly this text."""
        try:
            wait_for(lambda: self.text() == text)
        except AssertionError:
            raise AssertionError(f"the editor holds {self.text()!r}, not {text!r}") from None
