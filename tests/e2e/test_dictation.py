import json
import shutil
import threading
import wave

import pytest

from harness.dictation import MICROPHONE_READY, POST_PROCESS_SHORTCUT, SHORTCUT, TRANSCRIPT, Speaker, install_model
from harness.disk import small_disk
from harness.page import CommandError
from harness.program import BUILD
from harness.waiting import PATIENCE, wait_for

BACK_ENDS = ["quen_keys", "global_shortcut"]
HOSTED_LLM = "http://provider.test/api/quenlix/v1/chat/completions"


def hold(speaker):
    speaker.dictate()


def tap_twice(speaker):
    speaker.tap()
    speaker.speak()
    speaker.tap()


def completion(text):
    return json.dumps({"choices": [{"message": {"content": text}}]}).encode()


@pytest.mark.parametrize("back_end", BACK_ENDS)
def test_each_activation_mode_puts_the_text_in_the_focused_window(quenlix, editor, back_end):
    # A tap must stay a tap on a busy machine; the sentence lasts three seconds.
    speaker = Speaker(quenlix, editor, keyboard_implementation=back_end, hold_threshold_ms=2500)
    ways = [("toggle", tap_twice), ("push_to_talk", hold), ("hold_or_toggle", hold), ("hold_or_toggle", tap_twice)]
    for count, (mode, dictate) in enumerate(ways, start=1):
        speaker.page.invoke("change_shortcut_activation_setting", activation=mode)
        dictate(speaker)
        editor.wait_for_text(TRANSCRIPT * count)
        quenlix.wait_for_log("Text pasted successfully", count)

        assert editor.keys() == ["ctrl+v"] * count
        history = speaker.wait_for_history(count)
        assert [entry["transcription_text"] for entry in history] == [TRANSCRIPT] * count
        assert [path.name for path in speaker.recordings()] == sorted(entry["file_name"] for entry in history)
        with wave.open(speaker.page.invoke("get_audio_file_path", fileName=history[0]["file_name"])) as recording:
            assert (recording.getframerate(), recording.getnchannels()) == (16000, 1)
            assert recording.getnframes() > 2 * 16000

    assert speaker.page.invoke("get_app_settings")["keyboard_implementation"] == back_end
    assert "Hello world" not in quenlix.log()


@pytest.mark.parametrize("back_end", BACK_ENDS)
def test_escape_cancels_a_recording_and_is_the_editors_again_afterwards(quenlix, editor, back_end):
    speaker = Speaker(quenlix, editor, keyboard_implementation=back_end, shortcut_activation="toggle")
    speaker.tap()
    speaker.speak()
    speaker.tap("Escape")
    quenlix.wait_for_log("Operation cancellation completed")
    assert not speaker.page.invoke("is_recording")
    assert (editor.keys(), speaker.history(), speaker.recordings()) == ([], [], [])

    wait_for(lambda: speaker.tap("Escape") or "Escape" in editor.keys(), "the editor to get the key")
    tap_twice(speaker)
    editor.wait_for_text(TRANSCRIPT)
    speaker.wait_for_history(1)


def test_a_second_launch_toggles_and_cancels(quenlix, editor):
    speaker = Speaker(quenlix, editor, shortcut_activation="push_to_talk")
    quenlix.command_line("--toggle-transcription")
    speaker.speak()
    quenlix.command_line("--cancel")
    quenlix.wait_for_log("Operation cancellation completed")

    quenlix.command_line("--toggle-post-process")
    speaker.speak()
    quenlix.command_line("--toggle-post-process")
    editor.wait_for_text(TRANSCRIPT)
    assert len(speaker.wait_for_history(1)) == len(speaker.recordings())
    assert "stop called for binding: transcribe_with_post_process" in quenlix.log()


def test_each_binding_has_its_prompt_and_a_cancel_drops_the_rewrite(quenlix, editor):
    speaker = Speaker(quenlix, editor, post_process_provider_id="quenlix", post_process_selected_prompt_id="quenlix_clean")
    answer = threading.Event()
    quenlix.web.routes[HOSTED_LLM] = lambda _: answer.wait(PATIENCE) and completion("Rewritten.")
    speaker.dictate(SHORTCUT)
    wait_for(lambda: HOSTED_LLM in dict(quenlix.web.requests), "the request")
    speaker.page.invoke("cancel_operation")
    quenlix.wait_for_log("cancelled during output handling")
    answer.set()

    speaker.dictate(POST_PROCESS_SHORTCUT)
    editor.wait_for_text("Rewritten.")
    [entry] = speaker.wait_for_history()
    assert (entry["transcription_text"], entry["post_processed_text"]) == (TRANSCRIPT, "Rewritten.")
    assert [path.name for path in speaker.recordings()] == [entry["file_name"]]
    first, second = (body.decode() for url, body in quenlix.web.requests if url == HOSTED_LLM)
    assert "QUENLIX_STYLE: ai" in first and "QUENLIX_STYLE: clean" in second


def test_the_shortcut_can_be_held_for_the_next_dictation_before_the_text_has_come(quenlix, editor, desktop):
    speaker = Speaker(quenlix, editor, shortcut_activation="push_to_talk", post_process_provider_id="quenlix")
    answer, texts = threading.Event(), iter(["One.", "Two."])
    quenlix.web.routes[HOSTED_LLM] = lambda _: answer.wait(PATIENCE) and completion(next(texts))
    speaker.dictate()
    quenlix.wait_for_log("Transcription completed")

    desktop.xdotool("keydown", SHORTCUT)
    quenlix.wait_for_log("Remembering press")
    answer.set()
    speaker.speak()
    assert speaker.page.invoke("is_recording")
    desktop.xdotool("keyup", SHORTCUT)
    editor.wait_for_text("One.Two.")
    assert editor.keys() == ["ctrl+v"] * 2


def test_a_paste_that_waits_for_the_next_dictations_key_survives_its_cancel(quenlix, editor, desktop):
    speaker = Speaker(quenlix, editor, shortcut_activation="push_to_talk", post_process_provider_id="quenlix")
    answer = threading.Event()
    quenlix.web.routes[HOSTED_LLM] = lambda _: answer.wait(PATIENCE) and completion("One.")
    speaker.dictate()
    quenlix.wait_for_log("Transcription completed")

    desktop.xdotool("keydown", SHORTCUT)
    quenlix.wait_for_log("Remembering press")
    answer.set()
    quenlix.wait_for_log(MICROPHONE_READY, 2)
    quenlix.command_line("--cancel")
    quenlix.wait_for_log("Operation cancellation completed")
    assert not speaker.page.invoke("is_recording") and editor.text() == ""
    desktop.xdotool("keyup", SHORTCUT)
    editor.wait_for_text("One.")
    assert editor.keys() == ["ctrl+v"]
    assert [entry["post_processed_text"] for entry in speaker.wait_for_history(1)] == ["One."]


def test_an_engine_error_leaves_an_entry_that_can_be_retried(quenlix, editor):
    speaker = Speaker(quenlix, editor)
    install_model(quenlix, "engines/parakeet-no-state")
    errors = speaker.page.listen("transcription-error")
    speaker.dictate()
    [entry] = speaker.wait_for_history()
    assert entry["transcription_text"] == ""
    [error] = wait_for(errors)
    with pytest.raises(CommandError) as refusal:
        speaker.page.invoke("retry_history_entry_transcription", id=entry["id"])
    assert str(refusal.value) == error

    install_model(quenlix)
    speaker.page.invoke("unload_model_manually")
    speaker.page.click("History")
    speaker.page.click("Re-transcribe")
    speaker.page.wait_for_text(TRANSCRIPT)
    assert speaker.history() == [entry | {"transcription_text": TRANSCRIPT}]
    assert editor.text() == ""


def test_without_onnx_runtime_the_model_and_the_voice_detector_say_why_they_cannot_start(quenlix, editor):
    (quenlix.program_dir / "libonnxruntime.so.1").unlink()
    speaker = Speaker(quenlix, editor)
    states, recording_errors = speaker.page.listen("model-state-changed"), speaker.page.listen("recording-error")
    speaker.tap()
    [failed_load] = wait_for(lambda: [state for state in states() if state["event_type"] == "loading_failed"])
    [recording_error] = wait_for(recording_errors)
    cause = "Failed to load ONNX Runtime: "
    assert cause in failed_load["error"] and cause in recording_error["detail"]
    speaker.page.wait_for_text("Failed to load ONNX Runtime")
    assert quenlix.process.poll() is None


def test_a_recording_that_does_not_fit_on_the_disk_is_removed_and_the_text_still_comes(quenlix, editor):
    # A sentence of three seconds takes some 100 kB.
    with small_disk(quenlix.data_dir / "recordings", "64k"):
        speaker = Speaker(quenlix, editor)
        speaker.dictate()
        editor.wait_for_text(TRANSCRIPT)
        quenlix.wait_for_log("Failed to save WAV file: No space left on device")
        assert (speaker.history(), speaker.recordings()) == ([], [])


def test_the_history_outlives_the_program_and_follows_the_retention_settings(quenlix, editor):
    speaker = Speaker(quenlix, editor)
    for count in (1, 2):
        speaker.dictate()
        quenlix.wait_for_log("Text pasted successfully", count)
    _, older = speaker.wait_for_history(2)
    speaker.page.invoke("toggle_history_entry_saved", id=older["id"])
    assert quenlix.quit() == 0

    speaker.page = page = quenlix.start()
    page.invoke("update_recording_retention_period", period="never")
    page.invoke("update_history_limit", limit=0)
    with pytest.raises(CommandError, match="^Invalid retention period: Days3$"):
        page.invoke("update_recording_retention_period", period="Days3")
    assert len(speaker.history()) == 2

    page.invoke("update_recording_retention_period", period="preserve_limit")
    assert speaker.history() == [older | {"saved": True}]
    page.invoke("delete_history_entry", id=older["id"])
    assert (speaker.history(), speaker.recordings()) == ([], [])


def test_a_new_user_can_try_it_in_the_programs_own_window(quenlix, desktop):
    (quenlix.data_dir / "models").mkdir(parents=True)
    shutil.copy(BUILD / "fixtures/whisper/mini.bin", quenlix.data_dir / "models/ggml-small.bin")
    page = quenlix.start()
    page.click("Set up Quenlix")
    page.type("//textarea[not(@disabled)]", "Test: ")
    quenlix.wait_for_log("Shortcuts initialized")

    desktop.xdotool("keydown", POST_PROCESS_SHORTCUT)
    quenlix.wait_for_log(MICROPHONE_READY)
    desktop.speak()
    desktop.xdotool("keyup", POST_PROCESS_SHORTCUT)
    expected = "Test: The quick brown fox jumps over the lazy dog."
    wait_for(lambda: page.script("return document.querySelector('textarea').value") == expected, "the text")
