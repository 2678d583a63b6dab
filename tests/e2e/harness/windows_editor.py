import json
import uuid

from .waiting import wait_for
from .wine import WINDOWS_BUILD, windows_path


class WindowsEditor:
    """Another Windows program's window with an edit control, which has the focus once it is open. `busy_at_paste`
    makes it stall that many seconds at each paste key, as a program on a loaded machine does."""

    def __init__(self, wine, copied=None, busy_at_paste=0):
        self._wine = wine
        self._report = wine.folder / f"editor-{uuid.uuid4().hex}.json"
        program = windows_path(WINDOWS_BUILD / "test-bin/test_editor.exe")
        options = [f"--busy-at-paste={round(busy_at_paste * 1000)}"]
        self.process = wine.start_program(
            program, *options, windows_path(self._report), *([copied] if copied else [])
        )
        wait_for(self._report.exists, "the editor")
        self.window = wine.wait_for_window("Test editor")
        self.focus()

    def _state(self):
        try:
            return json.loads(self._report.read_text())
        except (OSError, ValueError):
            return {}

    def focus(self):
        """Takes the focus back, as from a window that has opened since."""
        self._wine.xdotool("windowactivate", "--sync", self.window)
        wait_for(lambda: self._state().get("focused"), "the editor to have the focus")

    def text(self):
        return self._state().get("text")

    def keys(self):
        """The key presses so far, bare modifiers aside: "space", "ctrl+v", "space (repeated)"."""
        return self._state().get("keys")

    def clipboard(self):
        return self._state().get("clipboard")

    def wait_for_text(self, text):
        try:
            wait_for(lambda: self.text() == text)
        except AssertionError:
            raise AssertionError(f"the editor holds {self.text()!r} after {self.keys()}, not {text!r}") from None
