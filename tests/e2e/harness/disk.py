import contextlib
import subprocess

import pytest


@contextlib.contextmanager
def small_disk(folder, size):
    """An empty file system of `size` bytes ("1m") at `folder` while the block runs. Only root may mount one: for
    anyone else the test is skipped."""
    folder.mkdir(parents=True, exist_ok=True)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", folder], capture_output=True, text=True)
    if mounted.returncode != 0:
        pytest.skip(f"cannot mount a small disk here: {mounted.stderr.strip()}")
    try:
        yield
    finally:
        subprocess.run(["umount", "--lazy", folder], check=True)
