import json
import time

import pytest

from harness.dictation import SHORTCUT, TRANSCRIPT, Speaker
from harness.editor import Editor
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
