import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
from pathlib import Path


class Sandbox(contextlib.ExitStack):
    """A temporary folder, and processes that end with it together with all their children."""

    def __init__(self, environment):
        super().__init__()
        # Short, because sockets are made in it.
        self.folder = Path(tempfile.mkdtemp(prefix="qx-"))
        self.callback(shutil.rmtree, self.folder, ignore_errors=True)
        self.environment = dict(environment)

    def spawn(self, *command, environment=None, **options):
        options = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL} | options
        process = subprocess.Popen(
            ["setpriv", "--pdeathsig", "KILL", *map(str, command)],
            env=self.environment | (environment or {}),
            start_new_session=True,
            **options,
        )
        self.callback(end_process_group, process)
        return process

    def run(self, *command, check=True, **options):
        """Runs a command to its end and returns its standard output."""
        return subprocess.run(
            list(map(str, command)), env=self.environment, capture_output=True, text=True, check=check, timeout=120, **options
        ).stdout.strip()


def end_process_group(process):
    with contextlib.suppress(ProcessLookupError, subprocess.TimeoutExpired):
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(5)
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGKILL)
    process.wait()
