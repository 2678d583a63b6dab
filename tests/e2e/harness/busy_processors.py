import contextlib
import os
import signal
import subprocess
import sys

from .waiting import PATIENCE

# Spins in as many processes as it is told until its time is up.
SPIN = """import os, sys, time
end = time.monotonic() + float(sys.argv[1])
for _ in range(int(sys.argv[2]) - 1):
    if os.fork() == 0:
        break
while time.monotonic() < end:
    pass
"""


@contextlib.contextmanager
def busy_processors(seconds=3 * PATIENCE):
    """One spinning process for each processor while the block runs, as a build keeps every processor busy. They share
    a session of their own, which Linux's scheduler shares the processors with as with another program, and end after
    `seconds` in any case; the first ends with the test's process too."""
    count = os.cpu_count() or 1
    command = ["setpriv", "--pdeathsig", "KILL", sys.executable, "-c", SPIN, str(seconds), str(count)]
    leader = subprocess.Popen(command, start_new_session=True)
    try:
        yield
    finally:
        os.killpg(leader.pid, signal.SIGKILL)
        leader.wait()
