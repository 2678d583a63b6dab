import json
import uuid

from .waiting import wait_for
from .wine import WINDOWS_BUILD, windows_path


class WindowsClipboardHistory:
    """A Windows clipboard history that reads the text `delay` seconds after every change of the clipboard, even where
    the owner only offers it again, though that text is marked as none of its business. `inside_foreground` puts its window inside the window that has
    the focus, as a packaged application's content process lies inside the frame."""

    def __init__(self, wine, delay=0, inside_foreground=False):
        self._report = wine.folder / f"history-{uuid.uuid4().hex}.json"
        program = windows_path(WINDOWS_BUILD / "test-bin/test_clipboard_history.exe")
        options = [f"--delay={round(delay * 1000)}", windows_path(self._report)]
        self.process = wine.start_program(program, *options, *(["--inside-foreground"] if inside_foreground else []))
        wait_for(self._report.exists, "the clipboard history")

    def reads(self):
        """The texts that it read, in order."""
        try:
            return json.loads(self._report.read_text())["reads"]
        except (OSError, ValueError):
            return []
