import contextlib
import subprocess
import tempfile
from pathlib import Path


@contextlib.contextmanager
def small_disk(folder, size):
    """An empty file system of `size` bytes ("1m") in place of `folder`, which must be missing or empty, while the
    block runs. It is mounted in a user and mount namespace of its own, so that no right to mount is needed, and the
    folder becomes a link into it; an empty folder is left at the end."""
    with tempfile.TemporaryDirectory(prefix="qx-disk-") as mount_point:
        script = 'mount -t tmpfs -o size="$1" tmpfs "$2" && echo mounted && exec cat >/dev/null'
        holder = subprocess.Popen(
            ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script, "sh", size, mount_point],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
        )
        try:
            if holder.stdout.readline() != "mounted\n":
                raise RuntimeError(f"cannot mount a small disk at {folder}")
            folder.parent.mkdir(parents=True, exist_ok=True)
            if folder.exists():
                folder.rmdir()
            # The holder's root is its own view of the whole file system, with the small disk mounted.
            folder.symlink_to(Path(f"/proc/{holder.pid}/root{mount_point}"), target_is_directory=True)
            try:
                yield
            finally:
                folder.unlink()
                folder.mkdir()
        finally:
            holder.stdin.close()
            holder.wait()
