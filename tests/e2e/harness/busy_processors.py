import contextlib
import os
import subprocess
import sys

from .waiting import PATIENCE

# Spins until its time is up.
SPIN = "import sys, time\nend = time.monotonic() + float(sys.argv[1])\nwhile time.monotonic() < end:\n    pass\n"


@contextlib.contextmanager
def busy_processors(seconds=3 * PATIENCE):
    """One spinning process for each processor while the block runs, as other programs keep every processor busy.
    Each has a session of its own, which Linux's scheduler gives a share of its own as it does another program's, and
    ends after `seconds` in any case, and with the test's process."""
    command = ["setpriv", "--pdeathsig", "KILL", sys.executable, "-c", SPIN, str(seconds)]
    processes = [subprocess.Popen(command, start_new_session=True) for _ in range(os.cpu_count() or 1)]
    try:
        yield
    finally:
        for process in processes:
            process.kill()
        for process in processes:
            process.wait()
