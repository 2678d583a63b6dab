import json
import uuid

from .program import BUILD
from .waiting import wait_for


class ClipboardHistory:
    """A clipboard manager that reads the clipboard at each change of owner and then every 100 ms, and passes no text
    over, as the marks of a paste ask."""

    def __init__(self, desktop):
        self._report = desktop.folder / f"clipboard-history-{uuid.uuid4().hex}.jsonl"
        self.process = desktop.spawn(BUILD / "test-bin/test_clipboard_history", self._report)
        wait_for(self._report.exists, "the clipboard history")

    def texts(self):
        """Each text that it read, where it differed from the one before."""
        return [json.loads(line) for line in self._report.read_text().splitlines()]
