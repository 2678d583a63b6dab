import fcntl
import os
import shutil
import subprocess
import tempfile

from .desktop import Desktop
from .program import ROOT
from .waiting import PATIENCE, wait_for

WINDOWS_BUILD = ROOT / "build/windows"
WINE = "/usr/lib/wine/wine64"
WINE_SERVER = "/usr/lib/wine/wineserver64"
WINE_ENVIRONMENT = {
    "WINEDEBUG": os.environ.get("WINEDEBUG", "-all"),
    # No offers to download .NET or a browser, no menu entries, and no debugger that waits for a click after a crash.
    "WINEDLLOVERRIDES": "mscoree,mshtml,winemenubuilder.exe,winedbg.exe=",
}


def windows_path(path):
    """How a Windows program names a file of this machine."""
    return "Z:" + str(path).replace("/", "\\")


def scratch_file():
    return tempfile.TemporaryFile("w+", encoding="utf-8", errors="replace")


def pristine_prefix():
    """A Windows 10 on which nothing has run. Making one is slow, so it is kept in the build folder."""
    folder = WINDOWS_BUILD / "wine"
    # The Linux tests paste into Windows programs too, where nothing may have been built for Windows yet.
    folder.mkdir(parents=True, exist_ok=True)
    prefix, version = folder / "prefix", folder / "version"
    with (folder / "lock").open("w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        installed = subprocess.check_output([WINE, "--version"], text=True)
        if not version.exists() or version.read_text() != installed:
            shutil.rmtree(prefix, ignore_errors=True)
            environment = WINE_ENVIRONMENT | {"WINEPREFIX": str(prefix), "HOME": str(folder), "LANG": "C.UTF-8"}
            for command in [WINE, "winecfg", "-v", "win10"], [WINE_SERVER, "--wait"]:
                subprocess.run(command, env=environment, check=True, capture_output=True, timeout=600)
            version.write_text(installed)
    return prefix


class Wine(Desktop):
    """A desktop with a Windows of its own: registry, profile, clipboard and named objects."""

    def __init__(self):
        pristine = pristine_prefix()
        super().__init__()
        try:
            self._start_windows(pristine)
        except BaseException:
            self.close()
            raise

    def _start_windows(self, pristine):
        prefix = self.folder / "prefix"
        # The system folder is large and nobody writes to it, so it is shared. "wineserver" names a server's socket.
        shutil.copytree(pristine, prefix, symlinks=True, ignore=shutil.ignore_patterns("windows", "wineserver"))
        (prefix / "drive_c/windows").symlink_to(pristine / "drive_c/windows")
        [self.profile] = (user for user in (prefix / "drive_c/users").iterdir() if user.name != "Public")

        self.environment |= WINE_ENVIRONMENT | {"WINEPREFIX": str(prefix), "TMPDIR": str(self.folder)}
        self.environment["WINEPATH"] = windows_path(WINDOWS_BUILD / "bin")
        self.spawn(WINE_SERVER, "--foreground", "--persistent")
        self.callback(self.run, WINE_SERVER, "--kill", check=False)
        # A client that comes before the server has named its folder in the prefix names a folder of its own there,
        # where the server is never found.
        wait_for((prefix / "wineserver").exists, "the Wine server's folder")
        wait_for(lambda: self.spawn(WINE_SERVER, "--kill=0").wait() == 0, "the Wine server")
        # The first program starts the system's services, which would otherwise hold a test's pipes open for good.
        self.spawn(WINE, "winepath", ".").wait(PATIENCE)

    def start_program(self, program, *arguments, **options):
        return self.spawn(WINE, program, *arguments, **options)

    def run_program(self, program, *arguments, environment=None, timeout=2 * PATIENCE):
        """Runs a Windows program to its end."""
        # Files, not pipes: whatever the program starts inherits them, and may outlive it.
        with scratch_file() as output, scratch_file() as errors:
            process = self.start_program(program, *arguments, environment=environment, stdout=output, stderr=errors)
            process.wait(timeout)
            output.seek(0)
            errors.seek(0)
            return subprocess.CompletedProcess(program, process.returncode, output.read(), errors.read())

    def set_registry(self, key, name, value):
        kind = "REG_DWORD" if isinstance(value, int) else "REG_SZ"
        assert self.run_program("reg", "add", key, "/v", name, "/t", kind, "/d", value, "/f").returncode == 0
