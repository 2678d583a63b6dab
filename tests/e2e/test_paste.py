import json
import re
import time

import pytest

from harness.clipboard_history import ClipboardHistory
from harness.dictation import SHORTCUT, TRANSCRIPT, Speaker
from harness.editor import Editor
from harness.notepad import Notepad
from harness.terminal import Terminal
from harness.web_browser import BrowserTextArea
from harness.waiting import wait_for

CHAT = "http://llm.test/v1/chat/completions"
# Rewritten so, the text is the same whatever the model heard. Devanagari would come back in Roman letters, and the
# rewrite drops zero-width joiners.
TEXT = "École naïve, ÀÉß€ (100%) 天地玄黄 😀🇮🇳"
SCRIPT = """#!/bin/sh
printf '%s' "$1" >"$0.received"
echo shown >"$QUENLIX_RESULT_FILE"
"""


def test_the_input_simulator_is_created_once(quenlix):
    page = quenlix.start("--debug")
    for _ in range(2):
        assert page.invoke("initialize_input_simulator") is None
    quenlix.wait_for_log("Input simulator already initialized")
    assert quenlix.log().count("Input simulator initialized") == 1
    quenlix.quit()


@pytest.mark.parametrize("method", ["shift_insert", "direct", "external_script"])
def test_each_method_delivers_the_text_whole_and_leaves_the_clipboard_as_it_was(quenlix, editor, tmp_path, method):
    script = tmp_path / "paste.sh"
    script.write_text(SCRIPT)
    script.chmod(0o755)
    speaker = Speaker(quenlix, editor, paste_method=method, reliable_paste=True, external_script_path=str(script),
                      post_process_models={"custom": "tidy"})
    speaker.page.invoke("change_post_process_base_url_setting", providerId="custom", baseUrl="http://llm.test/v1")
    quenlix.web.routes[CHAT] = json.dumps({"choices": [{"message": {"content": TEXT}}]}).encode()
    quenlix.desktop.copy("copied before")
    editor.focus()

    speaker.dictate()
    quenlix.wait_for_log("Text pasted successfully")
    if method == "external_script":
        assert (tmp_path / "paste.sh.received").read_text() == TEXT
        assert editor.text() == ""
    else:
        editor.wait_for_text(TEXT)
    if method == "shift_insert":
        quenlix.wait_for_log("[reliable-paste] restored previous clipboard")
        assert editor.keys() == ["shift+Insert"]
    assert quenlix.desktop.clipboard() == "copied before"


@pytest.mark.parametrize("busy", [0.5, 1.0])
def test_an_application_that_is_busy_at_the_keys_gets_the_dictation_and_then_the_old_clipboard_back(
    quenlix, desktop, busy
):
    editor = Editor(desktop, busy_at_paste=busy)
    speaker = Speaker(quenlix, editor)
    for count in range(1, 4):
        desktop.copy("old")
        editor.focus()
        speaker.dictate()
        editor.wait_for_text(TRANSCRIPT * count)
        quenlix.wait_for_log("Text pasted successfully", count)
        assert desktop.clipboard() == "old"
    assert "old" not in editor.text()


def first_read_after_the_keys(log):
    """In seconds, as the plain or the reliable paste logs it."""
    found = re.search(r"The clipboard was read ([\d.]+)(ms|s) after the paste keys|clipboard read (\d+)(ms) after chord", log)
    assert found, "no read after the keys was logged"
    value, unit = found[1] or found[3], found[2] or found[4]
    return float(value) / (1000 if unit == "ms" else 1)


# Its reads at the change and after the keys, while the application is still busy, must not pass for the
# application's. Without a delay before the keys, even the read at the change comes after them.
@pytest.mark.parametrize("reliable", [False, True])
def test_a_clipboard_history_that_keeps_reading_is_not_taken_for_the_busy_application(quenlix, desktop, reliable):
    history = ClipboardHistory(desktop)
    editor = Editor(desktop, busy_at_paste=0.5)
    speaker = Speaker(quenlix, editor, reliable_paste=reliable, paste_delay_ms=0)
    desktop.copy("old")
    editor.focus()
    speaker.dictate()
    editor.wait_for_text(TRANSCRIPT)
    quenlix.wait_for_log("Text pasted successfully")
    assert first_read_after_the_keys(quenlix.log()) >= 0.5
    wait_for(lambda: desktop.clipboard() == "old", "the old clipboard")
    assert TRANSCRIPT in history.texts()


# The reads of a browser, which runs in several processes, are still those of the focused application.
@pytest.mark.parametrize("browser", ["firefox", "chromium"])
def test_the_read_of_a_web_browser_is_the_paste(quenlix, desktop, browser):
    text_area = BrowserTextArea(desktop, browser)
    speaker = Speaker(quenlix, text_area)
    desktop.copy("old")
    text_area.focus()
    speaker.dictate()
    text_area.wait_for_text(TRANSCRIPT)
    quenlix.wait_for_log("Text pasted successfully")
    wait_for(lambda: desktop.clipboard() == "old", "the old clipboard")
    assert "Text not pasted" not in quenlix.log()


# Wine reads the clipboard for its programs through a process of its own, another X client than that of the window.
@pytest.mark.parametrize("beside_a_history", [False, True], ids=["alone", "beside a clipboard history"])
def test_a_paste_into_wines_notepad_is_a_success(quenlix_beside_wine, wine, beside_a_history):
    quenlix = quenlix_beside_wine
    history = ClipboardHistory(wine) if beside_a_history else None
    notepad = Notepad(wine)
    speaker = Speaker(quenlix, notepad)
    errors = speaker.page.listen("paste-error")
    wine.copy("old")
    notepad.focus()
    speaker.dictate()
    quenlix.wait_for_log("Text pasted successfully")
    wait_for(lambda: wine.clipboard() == "old", "the old clipboard")
    notepad.wait_for_text(TRANSCRIPT)
    assert "Text not pasted" not in quenlix.log()
    assert errors() == []
    assert history is None or TRANSCRIPT in history.texts()


# A terminal pastes the primary selection on Shift+Insert.
@pytest.mark.parametrize("reliable", [False, True])
def test_shift_insert_pastes_into_a_terminal_and_gives_both_selections_back(quenlix, desktop, reliable):
    terminal = Terminal(desktop)
    speaker = Speaker(quenlix, terminal, paste_method="shift_insert", reliable_paste=reliable)
    desktop.copy("old")
    desktop.copy("old primary", "primary")
    terminal.focus()
    speaker.dictate()
    terminal.wait_for_text(TRANSCRIPT)
    quenlix.wait_for_log("Text pasted successfully")
    wait_for(lambda: desktop.clipboard("primary") == "old primary", "the old primary selection")
    assert desktop.clipboard() == "old"


def test_an_application_that_never_reads_gets_the_old_clipboard_back_and_the_paste_fails(quenlix, desktop):
    editor = Editor(desktop, ignores_paste=True)
    speaker = Speaker(quenlix, editor, auto_submit=True)
    desktop.copy("old")
    editor.focus()
    errors = speaker.page.listen("paste-error")
    desktop.xdotool("keydown", SHORTCUT)
    speaker.speak()
    with speaker.page.in_overlay() as overlay:
        results = overlay.listen("overlay-result")
    desktop.xdotool("keyup", SHORTCUT)
    wait_for(lambda: editor.keys() == ["ctrl+v"], "the paste keys")
    keys_at = time.monotonic()
    # Reading the clipboard now would count as the application's read.
    quenlix.wait_for_log("Text not pasted: the focused application did not read it from the clipboard in time")
    assert time.monotonic() - keys_at > 2
    assert desktop.clipboard() == "old"
    assert "Text pasted successfully" not in quenlix.log()
    assert wait_for(errors) == [None]
    speaker.page.wait_for_text("Failed to Paste Text")
    wait_for(lambda: not desktop.visible_window("Recording"), "the overlay to go")
    with speaker.page.in_overlay() as overlay:
        assert results() == []
    assert speaker.wait_for_history()[0]["transcription_text"] == TRANSCRIPT
    # No submit key followed the paste that did not happen.
    assert editor.keys() == ["ctrl+v"]
