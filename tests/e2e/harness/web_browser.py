import os
import re

from .waiting import wait_for

PAGE = """<!doctype html><meta charset="utf-8"><title>Text area</title>
<textarea autofocus oninput="document.title = 'Text: ' + this.value"></textarea>
"""

# A first start would otherwise open pages of its own over the one asked for.
FIREFOX_PREFERENCES = """user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
"""


class BrowserTextArea:
    """The text area of a page in a real web browser, "firefox" or "chromium", which has the focus once it is open.
    The page shows in its title what the text area holds."""

    def __init__(self, desktop, browser):
        self._desktop = desktop
        page = desktop.folder / "text-area.html"
        page.write_text(PAGE)
        profile = desktop.folder / f"{browser}-profile"
        profile.mkdir()
        if browser == "firefox":
            (profile / "user.js").write_text(FIREFOX_PREFERENCES)
            command = ["firefox-esr", "--no-remote", "--profile", profile]
        else:
            command = ["chromium", f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check"]
            command += ["--password-store=basic", "--disable-gpu"]
            # Its sandbox refuses to run as root.
            command += ["--no-sandbox"] if os.geteuid() == 0 else []
        self.process = desktop.spawn(*command, page.as_uri())
        self.window = wait_for(lambda: self._find_window(), f"the page in {browser}")
        self.focus()

    def _find_window(self):
        found = self._desktop.run("xdotool", "search", "--onlyvisible", "--name", "^Text area", check=False).split()
        return found[0] if found else None

    def focus(self):
        self._desktop.xdotool("windowactivate", "--sync", self.window)
        wait_for(lambda: self._desktop.focused_window() == self.window, "the browser to have the focus")

    def text(self):
        title = self._desktop.run("xdotool", "getwindowname", self.window, check=False)
        found = re.fullmatch(r"Text: (.*) [—-] (Mozilla Firefox|Chromium)", title)
        return found[1] if found else ""

    def wait_for_text(self, text):
        try:
            wait_for(lambda: self.text() == text)
        except AssertionError:
            raise AssertionError(f"the text area holds {self.text()!r}, not {text!r}") from None
