import json
import re
import shutil
from urllib.parse import quote

import pytest

from harness.desktop import SPEECH
from harness.page import CommandError
from harness.waiting import PATIENCE, wait_for
from harness.wine import WINDOWS_BUILD, windows_path

PAGES = "https://quenlix.localhost"
FILES = "https://quenlix-file.localhost"
CURRENT_VERSION = r"Software\Microsoft\Windows\CurrentVersion"
WM_SETTINGCHANGE = 0x001A
WM_ENDSESSION = 0x0016


def install_model(quenlix, fixture):
    source = WINDOWS_BUILD / "fixtures" / fixture
    (quenlix.data_dir / "models").mkdir(parents=True, exist_ok=True)
    (shutil.copytree if source.is_dir() else shutil.copy)(source, quenlix.data_dir / "models" / source.name)


def test_a_file_is_transcribed_as_on_linux_from_a_non_ascii_folder_without_a_web_view(quenlix):
    (quenlix.program_dir / "WebView2Loader.dll").unlink()
    quenlix.make_portable()
    recording = shutil.copy(SPEECH, quenlix.program_dir / "запись.wav")
    for model, fixture, text in [
        ("mini", "whisper/mini.bin", "The quick brown fox jumps over the lazy dog."),
        ("parakeet-tdt-0.6b-v3", "models/parakeet-tdt-0.6b-v3-int8", "Hello world. This is a test of local dictation."),
        ("gigaam-v3-e2e-ctc", "models/giga-am-v3-int8", "Привет от Гигаам."),
    ]:
        install_model(quenlix, fixture)
        finished = quenlix.command_line("--transcribe-file", windows_path(recording), "--model", model, "--json")
        assert finished.returncode == 0, finished.stderr
        assert json.loads(finished.stdout)["text"] == text


def test_without_a_web_view_it_says_what_is_missing(quenlix, wine):
    for fault, advice in ("no_runtime", "WebView2 Runtime could not be started"), ("no_view", "could not make a web"):
        assert quenlix.launch(environment={"FAKE_WEBVIEW2_FAULT": fault}).wait(PATIENCE) == 101
        assert advice in quenlix.output()

    (quenlix.program_dir / "WebView2Loader.dll").unlink()
    finished = quenlix.command_line()
    assert finished.returncode == 101 and "WebView2Loader.dll could not be loaded" in finished.stderr

    # As from the Start menu, with no standard streams.
    launcher = wine.start_program("start", "/wait", windows_path(quenlix.executable))
    box = wine.wait_for_window("Quenlix")
    wait_for(lambda: wine.focused_window() == box, "the message's focus")
    wine.xdotool("key", "Return")
    assert launcher.wait(PATIENCE) == 101


def test_the_pages_are_served_and_confined(quenlix):
    quenlix.make_portable()
    page = quenlix.start()
    overlay = quenlix.browser.page("Recording")
    assert quenlix.browser.data_folder == windows_path(quenlix.data_dir / "webview")
    assert (page.url, overlay.url) == (f"{PAGES}/", f"{PAGES}/src/overlay/index.html")
    for each in page, overlay:
        assert f'"pageOrigin":"{PAGES}"' in each.initial_script and '"platform":"windows"' in each.initial_script
        status, headers, document = each.fetch(each.url)
        assert (status, headers["Content-Type"]) == (200, "text/html")
        script = re.search(r'src="(/[^"]+\.js)"', document.decode())[1]
        _, headers, content = each.fetch(PAGES + script)
        assert headers["Content-Type"] == "text/javascript"
        assert content == (WINDOWS_BUILD / f"frontend{script}").read_bytes()
        assert not each.may_navigate_to(f"{PAGES}.website.test/") and not each.may_navigate_to("file:///C:/")
        assert each.may_navigate_to(each.url) and not each.may_open_window(each.url)
    assert page.fetch("https://website.test/") is None

    recording = quenlix.data_dir / "recordings/ä.wav"
    recording.write_bytes(b"\x00\xffRIFF\r\n")
    status, headers, content = page.fetch(f"{FILES}/{quote(windows_path(recording), safe='')}", "bytes=1-")
    assert (status, headers["Content-Range"], content) == (206, "bytes 1-7/8", b"\xffRIFF\r\n")
    assert page.fetch(f"{FILES}/{quote(windows_path(recording.parent / '../history.db'), safe='')}")[0] == 403


def test_the_bridge_answers_its_own_pages_only(quenlix):
    page = quenlix.start()
    foreign = page.call("plugin:app|version", source="https://website.test/")
    received = page.listen("greeting")
    page.invoke("plugin:event|emit", event="greeting", payload='नमस्ते "😀"\n')
    assert received() == ['नमस्ते "😀"\n'] and not foreign
    assert page.invoke("get_log_dir_path").endswith(r"\AppData\Local\com.brovane.quenlix\logs")
    with pytest.raises(CommandError, match="not allowed by ACL"):
        quenlix.browser.page("Recording").invoke("plugin:autostart|enable")


def test_closing_hides_the_window_and_a_second_launch_brings_it_back(quenlix, wine):
    page = quenlix.start()
    window = wine.wait_for_window("Quenlix")
    wait_for(lambda: wine.focused_window() == window, "the focus")
    state = page.window()
    assert state["view_bounds"] == [0, 0, 680, 570] and state["view_visible"] and state["focus_moves"] > 0
    assert not state["accelerator_keys"] and not state["dev_tools"]
    overlay = quenlix.browser.page("Recording").window()
    assert overlay["topmost"] and overlay["background"][0] == 0
    assert not (overlay["visible"] or overlay["view_visible"] or overlay["can_activate"])

    wine.xdotool("windowsize", window, 900, 600)
    wait_for(lambda: page.window()["view_bounds"] == [0, 0, 900, 600], "the view to grow")

    for leave in ("key", "alt+F4"), ("getactivewindow", "windowminimize"):
        wine.xdotool(*leave)
        wait_for(lambda: not page.window()["view_visible"], "the view to rest")
        assert quenlix.command_line().returncode == 0
        wait_for(lambda: page.window()["view_visible"], "the view to come back")
        wait_for(lambda: wine.focused_window() == wine.visible_window("Quenlix"), "the focus")
    assert quenlix.quit() == 0


@pytest.mark.parametrize("fault", ["old_runtime", "no_settings"])
def test_a_runtime_without_the_settings_only_costs_a_warning(quenlix, fault):
    quenlix.start(environment={"FAKE_WEBVIEW2_FAULT": fault})
    assert "Failed to disable WebView2 browser accelerators: " in quenlix.log()
    assert quenlix.quit() == 0


def test_the_program_keeps_answering_while_it_asks_a_question(quenlix, wine):
    page = quenlix.start()
    for keys, confirmed in ("Escape", False), ("Tab space", True):
        answers = page.call("plugin:dialog|ask", message="Sure?", title="Delete", yesButtonLabel="Löschen")
        dialog = wine.wait_for_window("Delete")
        wait_for(lambda: wine.focused_window() == dialog, "the dialog's focus")
        assert page.invoke("is_portable") is False
        wine.xdotool("key", *keys.split())
        assert wait_for(lambda: answers) == [{"value": confirmed}]
        wait_for(lambda: not wine.visible_window("Delete"), "the dialog to close")

    page.call("plugin:dialog|ask", message="Still there?", title="Delete")
    wine.wait_for_window("Delete")
    quenlix.browser.send_window_message("QuenlixDesktop", WM_ENDSESSION, 1)
    assert quenlix.process.wait(PATIENCE) == 0


def test_autostart_and_a_restart(quenlix, wine):
    def run_entries():
        exported = wine.folder / "run.reg"
        wine.run_program("reg", "export", rf"HKCU\{CURRENT_VERSION}\Run", windows_path(exported), "/y")
        return exported.read_text("utf-16").replace("\\\\", "\\")

    page = quenlix.start("--start-hidden", "--model", 'a "b\\')
    page.invoke("change_autostart_setting", enabled=True)
    page.call("plugin:process|restart")
    assert quenlix.process.wait(PATIENCE) == 0

    page = quenlix.attach()
    assert not page.window()["visible"]
    assert f'"Quenlix"="\\"{windows_path(quenlix.executable)}\\""' in run_entries()
    page.invoke("change_autostart_setting", enabled=False)
    assert "Quenlix" not in run_entries() and "Failed to apply autostart" not in quenlix.log()


def test_a_denied_microphone_shows_the_window_and_leads_to_the_settings(quenlix, wine):
    consent = rf"{CURRENT_VERSION}\CapabilityAccessManager\ConsentStore\microphone"
    wine.set_registry(rf"HKLM\{consent}", "Value", "Allow")
    wine.set_registry(rf"HKCU\{consent}", "Value", "Deny")
    wine.set_registry(rf"HKCU\{consent}\NonPackaged", "Value", 1)
    opened = wine.folder / "opened"
    wine.set_registry(r"HKCR\ms-settings", "URL Protocol", "")
    wine.set_registry(r"HKCR\ms-settings\shell\open\command", "", f'cmd /c echo "%1" > {windows_path(opened)}')
    install_model(quenlix, "whisper/mini.bin")

    page = quenlix.start("--start-hidden")
    assert page.window()["visible"]
    status = page.invoke("get_windows_microphone_permission_status")
    keys = "overall_access", "device_access", "app_access", "desktop_app_access"
    assert [status[key] for key in keys] == ["denied", "allowed", "denied", "unknown"]
    page.invoke("open_microphone_privacy_settings")
    wait_for(lambda: opened.exists() and "ms-settings:privacy-microphone" in opened.read_text(), "the settings")


def test_the_window_follows_the_system_theme_unless_one_is_chosen(quenlix, wine):
    def is_dark():
        return page.window()["background"][1] < 128

    page = quenlix.start()
    assert not is_dark()
    wine.set_registry(rf"HKCU\{CURRENT_VERSION}\Themes\Personalize", "AppsUseLightTheme", 0)
    for window_class in "QuenlixDesktop", "QuenlixMain":
        quenlix.browser.send_window_message(window_class, WM_SETTINGCHANGE)
    quenlix.wait_for_log("Theme changed to: Dark")
    assert is_dark()
    page.invoke("change_theme_setting", theme="light")
    wait_for(lambda: not is_dark(), "the light theme")
