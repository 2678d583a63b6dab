import json
import os
import shutil
import socket
import subprocess
from pathlib import Path

from .page import Page
from .processes import Sandbox
from .waiting import PATIENCE, wait_for
from .web import Web

ROOT = Path(__file__).resolve().parents[3]
BUILD = ROOT / "build" / os.environ.get("QUENLIX_PRESET", "linux")
IDENTIFIER = "com.brovane.quenlix"


def free_port():
    with socket.create_server(("127.0.0.1", 0)) as probe:
        return probe.getsockname()[1]


def is_listening(port):
    return f":{port:04X} 00000000:0000 0A" in Path("/proc/net/tcp").read_text()


def link_or_copy(source, destination):
    try:
        os.link(source, destination)
    except OSError:
        shutil.copy2(source, destination)


def running(program):
    """For a fixture: the program until the test ends, and then its output in the test's report."""
    with program:
        yield program
        print(program.output())


class Quenlix(Sandbox):
    """The program in a folder of its own, with a throw-away profile."""

    def __init__(self, desktop):
        super().__init__(desktop.environment if desktop else {"PATH": os.environ["PATH"], "LANG": "C.UTF-8"})
        self.desktop = desktop
        self.process = None
        self.web = Web()
        self.callback(self.web.close)

        self.home = self.folder / "home"
        self.home.mkdir()
        self.environment |= {"HOME": str(self.home), "http_proxy": self.web.address, "https_proxy": self.web.address}
        self.environment |= {"no_proxy": "127.0.0.1,localhost"}
        self.environment |= {name: value for name, value in os.environ.items() if name.endswith("SAN_OPTIONS")}
        self._output = self.folder / "output"
        self._output.touch()
        self._install()

    def _install(self):
        self.data_dir = self.home / ".local/share" / IDENTIFIER
        self.log_dir = self.data_dir / "logs"
        self.program_dir = self.folder / "program"
        self.executable = self.program_dir / "quenlix"
        shutil.copytree(BUILD / "bin", self.program_dir, copy_function=link_or_copy)
        self.executable.unlink(missing_ok=True)
        link_or_copy(BUILD / "test-program/quenlix", self.executable)
        self._command = [self.executable]

    def make_portable(self):
        (self.program_dir / "portable").write_text("Quenlix Portable Mode\n")
        self.data_dir = self.program_dir / "Data"
        self.log_dir = self.data_dir / "logs"

    def write_settings(self, **settings):
        self.data_dir.mkdir(parents=True, exist_ok=True)
        (self.data_dir / "settings_store.json").write_text(json.dumps({"settings": settings}))

    def stored_settings(self):
        return json.loads((self.data_dir / "settings_store.json").read_text())["settings"]

    def launch(self, *options, environment=None):
        """Starts the program and returns at once."""
        with self._output.open("ab") as output:
            self.process = self.spawn(*self._command, *options, environment=environment, stdout=output, stderr=output)
        return self.process

    def start(self, *options):
        """Starts the program and returns its main page."""
        self.launch_for_driving(*options)
        return self.page()

    def launch_for_driving(self, *options):
        """Starts the program with its pages open to WebDriver, and returns at once."""
        self._inspector_port = free_port()
        self.launch(*options, environment={"WEBKIT_INSPECTOR_SERVER": f"127.0.0.1:{self._inspector_port}"})

    def page(self):
        """The main page of the program that `launch_for_driving` started."""
        wait_for(lambda: is_listening(self._inspector_port) or self.process.poll() is not None, "the program")
        assert self.process.poll() is None, self.output()
        driver_port = free_port()
        self.spawn("WebKitWebDriver", f"--port={driver_port}", f"--target=127.0.0.1:{self._inspector_port}")
        return Page(driver_port)

    def quit(self):
        """Ends the program in order, and returns its exit code."""
        self.process.terminate()
        return self.process.wait(PATIENCE)

    def command_line(self, *options):
        """Runs the executable once more, to its end."""
        return subprocess.run(
            [*self._command, *options], env=self.environment, capture_output=True, text=True, timeout=2 * PATIENCE
        )

    def output(self):
        return self._output.read_text(errors="replace")

    def log(self):
        path = self.log_dir / "quenlix.log"
        return path.read_text() if path.exists() else ""

    def wait_for_log(self, text, times=1):
        wait_for(lambda: self.log().count(text) >= times, f"the log line {text!r}")
