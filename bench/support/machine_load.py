"""Another program's load on every processor, from the benchmarks' program of support/machine_load.cpp, which says
what each load is."""

import contextlib
import subprocess

from harness.program import BUILD


@contextlib.contextmanager
def machine_load(*arguments):
    """The load while the block runs, at work when it begins; it ends with the block, or with this process."""
    command = [BUILD / "bench/machine_load", *arguments]
    with subprocess.Popen(command, stdout=subprocess.PIPE, text=True) as load:
        try:
            if load.stdout.readline() != "ready\n":
                raise RuntimeError(f"machine_load {' '.join(arguments)} did not start")
            yield
        finally:
            load.terminate()
