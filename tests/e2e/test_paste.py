import json

import pytest

from harness.dictation import Speaker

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
