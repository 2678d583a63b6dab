import base64
import socket

import pytest

from harness.page import CommandError
from harness.program import IDENTIFIER
from harness.waiting import wait_for

OVERLAY_CREATED = "Recording overlay window created successfully"


def test_help_and_usage_errors_touch_nothing(headless):
    asked, refused = headless.command_line("--help"), headless.command_line("--version")
    assert asked.returncode == 0 and "Quenlix - Hindi voice to Hinglish text" in asked.stdout
    assert refused.returncode == 2 and "--help" in refused.stderr and not refused.stdout
    assert not list(headless.home.iterdir())


def test_without_a_display_it_points_to_the_headless_options(headless):
    run = headless.command_line()
    assert run.returncode == 101 and "--transcribe-file" in run.stderr


def test_closing_the_window_hides_it_and_a_second_launch_brings_it_back(quenlix, desktop):
    quenlix.launch()
    window = desktop.wait_for_window("Quenlix")
    assert desktop.geometry(window)[2:] == (680, 570)
    # The window manager closes the window that it knows as the active one, which on a busy machine it may learn late.
    wait_for(lambda: desktop.active_window() == window, "the window manager to take it for the active window")

    desktop.xdotool("key", "alt+F4")
    wait_for(lambda: not desktop.visible_window("Quenlix"), "the window to hide")
    assert quenlix.command_line().returncode == 0
    assert desktop.wait_for_window("Quenlix") == window
    assert quenlix.quit() == 0


def test_a_hidden_start_stays_hidden_through_a_garbled_hand_over(quenlix, desktop):
    quenlix.launch("--start-hidden")
    quenlix.wait_for_log(OVERLAY_CREATED)
    with socket.socket(socket.AF_UNIX) as peer:
        peer.connect(str(desktop.folder / f"{IDENTIFIER}.socket"))
        peer.sendall(b"\xff\x00{{{")
    quenlix.wait_for_log("Refused a malformed message from another launch")
    assert not desktop.visible_window("Quenlix")

    quenlix.command_line()
    desktop.wait_for_window("Quenlix")


def test_pages_reach_the_services_they_are_granted_and_no_others(quenlix):
    page = quenlix.start("--debug")
    assert page.invoke("plugin:app|version") == "0.9.8"
    recording = quenlix.data_dir / "recordings/a.wav"
    recording.parent.mkdir(exist_ok=True)
    recording.write_bytes(b"\x00\xffRIFF")
    assert base64.b64decode(page.invoke("plugin:fs|read_file", path=str(recording))) == b"\x00\xffRIFF"

    escape = recording.with_name("escape.wav")
    escape.symlink_to("/etc/passwd")
    for command, arguments, text in [
        ("plugin:window|set_size", {}, "Command plugin:window|set_size not allowed by ACL"),
        ("plugin:opener|open_url", {"url": "file:///etc"}, "Not allowed to open url file:///etc"),
        ("plugin:fs|read_file", {"path": str(escape)}, f"forbidden path: {escape}"),
        ("IS_LAPTOP", {}, "Command IS_LAPTOP not found"),
    ]:
        with pytest.raises(CommandError) as refusal:
            page.invoke(command, **arguments)
        assert str(refusal.value) == text
    fetch = "return fetch(__QUENLIX__.convertFileSrc(arguments[0])).then(response => response.status, () => 'refused')"
    assert page.script(fetch, str(recording)) == 200
    assert page.script(fetch, str(escape)) in (403, "refused")

    records = page.listen("log://log")
    page.script("location.href = 'http://website.test/'; webkit.messageHandlers.quenlix.postMessage({})")
    wait_for(lambda: any("Refused a malformed message" in record["message"] for record in records()), "the warning")
    assert page.script("return location.href") == "quenlix://localhost/"


def test_a_call_holding_a_lone_surrogate_is_refused_and_not_left_waiting(quenlix):
    page = quenlix.start()
    refusal = page.script(
        "return __QUENLIX__.invoke('change_selected_language_setting', {language: 'en\\ud800'}).catch(error => error)"
    )
    expected = "invalid args `language` for command `change_selected_language_setting`: lone UTF-16 surrogate in a string"
    assert refusal == expected
    assert page.invoke("get_app_settings")["selected_language"] == "auto"


@pytest.mark.parametrize("key, confirmed", [("Escape", False), ("Right Return", True)])
def test_a_question_is_asked_in_a_dialog(quenlix, desktop, key, confirmed):
    page = quenlix.start()
    desktop.wait_for_window("Quenlix")
    page.script("window.answer = __QUENLIX__.invoke('plugin:dialog|ask', {message: 'Sure?', title: 'Delete'})")
    dialog = desktop.wait_for_window("Delete")
    wait_for(lambda: desktop.focused_window() == dialog, "the dialog's focus")
    desktop.xdotool("key", *key.split())
    assert page.script("return window.answer") is confirmed


def test_a_restart_keeps_the_settings_changed_just_before(quenlix):
    page = quenlix.start()
    page.script(
        """__QUENLIX__.invoke("change_autostart_setting", {enabled: true});
        setTimeout(() => __QUENLIX__.invoke("plugin:process|restart"), 20)"""
    )
    quenlix.wait_for_log(OVERLAY_CREATED, times=2)
    assert str(quenlix.executable) in (quenlix.home / f".config/autostart/{IDENTIFIER}.desktop").read_text()


def test_portable_mode_keeps_everything_beside_the_program(quenlix):
    profile = quenlix.data_dir
    quenlix.make_portable()
    page = quenlix.start()
    assert page.invoke("is_portable") is True
    assert quenlix.quit() == 0
    assert quenlix.stored_settings() and OVERLAY_CREATED in quenlix.log() and not profile.exists()
