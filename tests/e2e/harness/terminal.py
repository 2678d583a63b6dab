import uuid

from .waiting import wait_for


class Terminal:
    """An xterm with its default settings, in which a program writes to a file whatever is typed or pasted."""

    def __init__(self, desktop):
        self._desktop = desktop
        self._received = desktop.folder / f"terminal-{uuid.uuid4().hex}.txt"
        # Without canonical mode each byte reaches the program as it comes, not at the end of a line.
        program = 'stty -icanon -echo && exec cat >"$0"'
        self.process = desktop.spawn("xterm", "-title", "Terminal", "-e", "sh", "-c", program, self._received)
        wait_for(self._received.exists, "the terminal's program")
        self.window = desktop.wait_for_window("Terminal")
        self.focus()

    def focus(self):
        self._desktop.xdotool("windowactivate", "--sync", self.window)
        wait_for(lambda: self._desktop.active_window() == self.window, "the terminal to have the focus")

    def text(self):
        return self._received.read_text()

    def wait_for_text(self, text):
        try:
            wait_for(lambda: self.text() == text)
        except AssertionError:
            raise AssertionError(f"the terminal received {self.text()!r}, not {text!r}") from None
