"""What a user does in the main window, with clicks and keys."""

import shutil

import pytest

from harness.dictation import MICROPHONE_READY, POST_PROCESS_SHORTCUT, SHORTCUT, TRANSCRIPT, Speaker
from harness.program import BUILD
from harness.waiting import wait_for

SMALL_URL = "http://models.test/ggml-small.bin"
NATIVE_MODEL = BUILD / "fixtures/whisper/mini.bin"
NATIVE_TRANSCRIPT = "The quick brown fox jumps over the lazy dog."


def choose(page, row, option):
    page.click(row)
    page.click(option)


def wait_for_control(page, name):
    page.find(f'//*[@aria-label="{name}"]')


def click_close_button(desktop):
    x, y, width, _ = desktop.geometry(desktop.wait_for_window("Quenlix"))
    desktop.xdotool("mousemove", x + width - 10, y - 10, "click", 1)


def answer_question(desktop, title, confirm):
    desktop.xdotool("windowactivate", "--sync", desktop.wait_for_window(title))
    desktop.xdotool("key", *(["Tab", "space"] if confirm else ["Escape"]))
    wait_for(lambda: not desktop.visible_window(title), "the question to close")


def test_a_new_user_gets_through_a_failed_download_to_a_first_dictation(quenlix, desktop):
    page = quenlix.start()
    page.wait_for_text("server returned HTTP 404 Not Found")
    page.click("Set up Quenlix")
    page.wait_for_text("Download stopped.")

    quenlix.web.routes[SMALL_URL] = NATIVE_MODEL.read_bytes()
    page.click("Retry")
    page.wait_for_text("Ready.")
    page.click("Try it once")
    # As the screen says: press, speak, press again.
    desktop.xdotool("key", POST_PROCESS_SHORTCUT)
    quenlix.wait_for_log(MICROPHONE_READY)
    desktop.speak()
    desktop.xdotool("key", POST_PROCESS_SHORTCUT)
    page.wait_for_text("It works.")
    assert page.script("return document.querySelector('textarea').value") == NATIVE_TRANSCRIPT

    page.click("Start using Quenlix")
    page.wait_for_text(NATIVE_TRANSCRIPT)
    wait_for_control(page, "Model status: Whisper Small")
    assert quenlix.quit() == 0

    page = quenlix.start()
    page.wait_for_text(NATIVE_TRANSCRIPT)
    assert "New in Quenlix" not in page.text()


def test_a_dictation_is_played_copied_saved_and_deleted_on_the_history_page(quenlix, desktop, editor):
    speaker = Speaker(quenlix, editor)
    page = speaker.page
    page.click("History")
    page.wait_for_text("No transcriptions yet.")
    editor.focus()
    speaker.dictate()
    page.wait_for_text(TRANSCRIPT)
    quenlix.wait_for_log("Text pasted successfully")

    desktop.xdotool("windowactivate", "--sync", desktop.wait_for_window("Quenlix"))
    page.click("Play")
    wait_for(lambda: page.script("return document.querySelector('audio').ended"), "the end of the playback")
    assert page.script("return document.querySelector('audio').played.end(0)") > 2
    wait_for_control(page, "Play")

    desktop.copy("something else")
    page.click("Copy transcription to clipboard")
    wait_for(lambda: desktop.clipboard() == TRANSCRIPT, "the copied text")

    page.click("Save transcription")
    wait_for(lambda: speaker.history()[0]["saved"], "the saved mark")
    page.click("Delete entry")
    speaker.wait_for_history(0)
    assert speaker.recordings() == []


def test_the_onboarding_model_is_switched_to_deleted_and_fetched_again(quenlix, desktop, editor):
    small = quenlix.data_dir / "models/ggml-small.bin"
    small.parent.mkdir(parents=True)
    shutil.copy(NATIVE_MODEL, small)
    quenlix.web.routes[SMALL_URL] = NATIVE_MODEL.read_bytes()
    speaker = Speaker(quenlix, editor)
    page = speaker.page

    page.click("Models")
    page.click("Whisper Small")
    wait_for_control(page, "Model status: Whisper Small")
    editor.focus()
    speaker.dictate()
    editor.wait_for_text(NATIVE_TRANSCRIPT)

    page.click("Delete Whisper Small")
    answer_question(desktop, "Delete Model", confirm=False)
    page.click("Delete Whisper Small")
    desktop.wait_for_window("Delete Model")
    assert small.exists()
    answer_question(desktop, "Delete Model", confirm=True)
    wait_for_control(page, "Model status: No Model - Download Required")
    assert not small.exists()

    # The catalog has a model of the same name, which must not come first.
    page.click("Whisper Small")
    wait_for_control(page, "Model status: Whisper Small")
    wait_for(lambda: page.invoke("get_transcription_model_status") == "small", "the downloaded model to load")


@pytest.mark.parametrize("back_end", ["quen_keys", "global_shortcut"])
@pytest.mark.parametrize("way_out", ["another page", "closing the window"])
def test_an_abandoned_shortcut_edit_leaves_the_shortcut_working(quenlix, desktop, editor, back_end, way_out):
    speaker = Speaker(quenlix, editor, keyboard_implementation=back_end)
    page = speaker.page
    page.click("General")
    page.click("Transcribe Shortcut")
    page.wait_for_text("Press keys...")
    if way_out == "another page":
        page.click("Home")
    else:
        click_close_button(desktop)
    wait_for(lambda: "Press keys..." not in page.text(), "the end of the edit")

    editor.focus()
    wait_for(lambda: speaker.tap() or "state=Pressed" in quenlix.log(), "the shortcut to work")
    assert page.invoke("get_app_settings")["bindings"]["transcribe"]["current_binding"] == SHORTCUT


def test_settings_changed_on_the_pages_survive_a_restart(quenlix):
    quenlix.write_settings(onboarding_completed=True, show_whats_new_on_update=False)
    page = quenlix.start()
    page.click("General")
    page.click("Audio Feedback")
    choose(page, "Output Device", "Speakers")
    page.click("Advanced")
    choose(page, "Unload Model", "After 1 hour")
    page.type('//input[@aria-label="Custom Words"]', "Quenlix")
    page.click("Add")
    page.click("About")
    choose(page, "Application Theme", "Dark")
    choose(page, "Application Language", "日本語 (Japanese)")
    expected = {
        "audio_feedback": True,
        "selected_output_device": "Speakers",
        "model_unload_timeout": "hour1",
        "custom_words": ["Quenlix"],
        "theme": "dark",
        "app_language": "ja",
    }
    wait_for(lambda: page.invoke("get_app_settings")["app_language"] == "ja", "the last change")
    assert quenlix.quit() == 0

    page = quenlix.start()
    page.find('/html[@lang="ja" and @data-theme="dark"]')
    settings = page.invoke("get_app_settings")
    assert {key: settings[key] for key in expected} == expected
