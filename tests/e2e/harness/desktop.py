import os
import re
import subprocess
from pathlib import Path

from .processes import Sandbox
from .waiting import wait_for

SPEECH = Path("/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav")

# No services can be activated, so nothing of the machine's own desktop is started by accident.
BUS_CONFIGURATION = """<busconfig><type>session</type><listen>unix:path={socket}</listen>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>"""


class Desktop(Sandbox):
    """An X server with a window manager, a session bus, and a sound server with a microphone and speakers."""

    def __init__(self):
        super().__init__({"PATH": os.environ["PATH"], "LANG": "C.UTF-8", "NO_AT_BRIDGE": "1"})
        self.environment |= {"HOME": str(self.folder), "XDG_RUNTIME_DIR": str(self.folder)}
        try:
            self._start_bus()
            self._start_sound()
            self._start_display()
        except BaseException:
            self.close()
            raise

    def _start_display(self):
        server = self.spawn(
            *"Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset".split(), stdout=subprocess.PIPE
        )
        self.environment["DISPLAY"] = f":{int(server.stdout.readline())}"
        ready = self.folder / "window-manager-ready"
        self.spawn("openbox", "--sm-disable", "--startup", f"touch {ready}")
        wait_for(ready.exists, "the window manager")

    def _start_bus(self):
        configuration = self.folder / "bus.conf"
        configuration.write_text(BUS_CONFIGURATION.format(socket=self.folder / "bus"))
        bus = self.spawn("dbus-daemon", f"--config-file={configuration}", "--print-address", stdout=subprocess.PIPE)
        self.environment["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()

    def _start_sound(self):
        socket = self.folder / "pulse.socket"
        modules = [
            "module-null-sink sink_name=speakers norewinds=1 sink_properties=device.description=Speakers",
            # Without norewinds the first samples take more than a second.
            "module-null-sink sink_name=feed norewinds=1 rate=48000 channels=2",
            "module-remap-source master=feed.monitor source_name=microphone"
            " source_properties=device.description=Microphone",
            f"module-native-protocol-unix socket={socket} auth-anonymous=1",
        ]
        self.spawn(*"pulseaudio -n --exit-idle-time=-1 --use-pid-file=no".split(), *(f"--load={m}" for m in modules))
        self.environment["PULSE_SERVER"] = f"unix:{socket}"
        wait_for(lambda: "microphone" in self.run(*"pactl list short sources".split(), check=False), "the sound server")
        self.run("pactl", "set-default-source", "microphone")
        self.run("pactl", "set-default-sink", "speakers")

    def speak(self, recording=SPEECH):
        """Plays a recording into the microphone, and returns when it has ended."""
        self.run("paplay", "-d", "feed", recording)

    def xdotool(self, *arguments):
        return self.run("xdotool", *arguments)

    def copy(self, text, selection="clipboard"):
        """Puts the text on the clipboard, or with "primary" selects it, as another application does."""
        copied = self.folder / f"copied-to-{selection}.txt"
        copied.write_text(text)
        self.spawn("xclip", "-quiet", "-selection", selection, copied)
        wait_for(lambda: self.clipboard(selection) == text.strip(), f"the {selection} selection")

    def clipboard(self, selection="clipboard"):
        return self.run("xclip", "-out", "-selection", selection, check=False)

    def visible_window(self, title):
        """The id of the window with exactly this title, if it is on the screen."""
        found = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$", check=False).split()
        return found[0] if found else None

    def wait_for_window(self, title):
        return wait_for(lambda: self.visible_window(title), f"the window {title!r}")

    def focused_window(self):
        return self.run("xdotool", "getwindowfocus", check=False)

    def active_window(self):
        """The window that the window manager takes for the active one, which its keys act on."""
        return self.run("xdotool", "getactivewindow", check=False)

    def geometry(self, window):
        """x, y, width and height."""
        report = self.run("xwininfo", "-id", window)
        names = ["Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"]
        return tuple(int(re.search(rf"{name}:\s+(-?\d+)", report)[1]) for name in names)

    def screenshot(self, path, window="root"):
        self.run("import", "-window", window, path)
