import shutil
import socket

from .fake_browser import FakeBrowser
from .program import IDENTIFIER, Quenlix, link_or_copy
from .waiting import PATIENCE
from .wine import WINDOWS_BUILD, WINE, windows_path

WM_CLOSE = 0x0010


class WindowsQuenlix(Quenlix):
    """quenlix.exe under Wine, with the fake web view, in a folder whose name no legacy code page can spell."""

    def __init__(self, wine):
        super().__init__(wine)
        self.browser = None
        self._server = self.enter_context(socket.create_server(("127.0.0.1", 0)))
        self._server.settimeout(PATIENCE)
        self.environment["FAKE_WEBVIEW2_PORT"] = str(self._server.getsockname()[1])
        # The program must find its libraries by itself.
        del self.environment["WINEPATH"]

    def _install(self):
        self.data_dir = self.desktop.profile / "AppData/Roaming" / IDENTIFIER
        self.log_dir = self.desktop.profile / "AppData/Local" / IDENTIFIER / "logs"
        self.program_dir = self.folder / "Büro हिंदी 語"
        self.executable = self.program_dir / "quenlix.exe"
        self._command = [WINE, windows_path(self.executable)]
        shutil.copytree(WINDOWS_BUILD / "bin", self.program_dir, copy_function=link_or_copy)
        self.executable.unlink(missing_ok=True)
        for name in "quenlix.exe", "WebView2Loader.dll":
            link_or_copy(WINDOWS_BUILD / "test-program" / name, self.program_dir / name)

    def start(self, *options, environment=None):
        """Starts the program and returns its main page. The overlay's is `browser.page("Recording")`."""
        self.launch(*options, environment=environment)
        return self.attach()

    def attach(self):
        """Waits for the next run of the program to be set up, and returns its main page."""
        self.browser = FakeBrowser(self._server)
        page = self.browser.page("Quenlix")
        page.invoke("plugin:app|version")
        return page

    def quit(self):
        self.browser.send_window_message("QuenlixDesktop", WM_CLOSE)
        return self.process.wait(PATIENCE)
