import uuid

from .waiting import wait_for
from .wine import windows_path


class Notepad:
    """Wine's own notepad on the Linux desktop, with a file of its own. It reads the clipboard through Wine's desktop
    process, another X client than that of its window."""

    def __init__(self, wine):
        self._wine = wine
        self._file = wine.folder / f"notepad-{uuid.uuid4().hex}.txt"
        self._file.touch()
        self.process = wine.start_program("notepad", windows_path(self._file))
        self.window = wine.wait_for_window(f"{self._file.name} - Notepad")
        self.focus()

    def focus(self):
        self._wine.xdotool("windowactivate", "--sync", self.window)
        wait_for(lambda: self._wine.active_window() == self.window, "notepad to have the focus")

    def text(self):
        """What it has saved to its file."""
        return self._file.read_text()

    def wait_for_text(self, text):
        """Saves until the file holds exactly this text. Its Ctrl+S must not meet another program's keys."""

        def saved():
            self._wine.xdotool("key", "ctrl+s")
            return self.text() == text

        try:
            wait_for(saved)
        except AssertionError:
            raise AssertionError(f"notepad saved {self.text()!r}, not {text!r}") from None
