import shutil
import time

import numpy as np
import pytest
from PIL import Image

from harness.dictation import MICROPHONE_READY, SHORTCUT, TRANSCRIPT, Speaker, prepare_for_dictation
from harness.program import BUILD
from harness.waiting import wait_for

WINDOW = "Recording"
# On the harness's screen of 1280 by 800.
PLACES = {"top": (430, 4, 420, 180), "bottom": (430, 580, 420, 180)}
CANCEL_BUTTON = {"top": (706, 66), "bottom": (704, 739)}
BACKDROP = (128, 128, 128)


def colour_at(desktop, x, y):
    picture = desktop.folder / "screen.png"
    desktop.screenshot(picture)
    return Image.open(picture).convert("RGB").getpixel((x, y))


@pytest.mark.parametrize("compositor", [False, True])
@pytest.mark.parametrize("position", PLACES)
def test_the_overlay_floats_at_its_place_and_cancels_without_taking_the_focus(
    quenlix, desktop, editor, position, compositor
):
    # The same grey as the compositor paints there.
    desktop.run("xsetroot", "-solid", "#808080")
    if compositor:
        desktop.spawn("xcompmgr", "-n")
    speaker = Speaker(quenlix, editor, shortcut_activation="toggle")
    speaker.page.invoke("change_overlay_position_setting", position=position)
    assert not desktop.visible_window(WINDOW)
    focused = desktop.focused_window()

    button = CANCEL_BUTTON[position]
    speaker.tap()
    speaker.speak()
    assert colour_at(desktop, *button) != BACKDROP
    x, y, width, height = desktop.geometry(desktop.wait_for_window(WINDOW))
    assert (x, y, width, height) == PLACES[position]
    assert colour_at(desktop, x + 5, button[1]) == BACKDROP
    # The faint green glow below the top overlay turns solid when frames are painted over one another.
    assert colour_at(desktop, 640, 105)[0] > 70
    assert desktop.focused_window() == focused

    desktop.xdotool("mousemove", *button, "click", 1)
    wait_for(lambda: not desktop.visible_window(WINDOW), "the overlay to go")
    assert desktop.focused_window() == focused
    assert (speaker.page.invoke("is_recording"), speaker.history(), editor.text()) == (False, [], "")

    speaker.tap()
    speaker.speak()
    speaker.tap()
    editor.wait_for_text(TRANSCRIPT)
    wait_for(lambda: not desktop.visible_window(WINDOW), "the result to go")


# The card as the overlay's page draws it, or None.
CARD = """
const card = document.querySelector(".scard");
if (!card) return null;
const {width, height} = card.getBoundingClientRect();
return {card: card.className, face: card.querySelector(".sface").className, size: [width, height]};
"""


@pytest.mark.parametrize("toggle", ["second launch", "shortcut"])
def test_a_dictation_at_once_after_a_start_in_the_tray_shows_its_card(quenlix, desktop, editor, tmp_path, toggle):
    desktop.run("xsetroot", "-solid", "#808080")
    prepare_for_dictation(quenlix, shortcut_activation="toggle", overlay_position="top")
    quenlix.launch_for_driving("--start-hidden")
    # Both come before the overlay's page would load of itself.
    if toggle == "shortcut":
        quenlix.wait_for_log("Registered quen-keys shortcut: transcribe ")
    else:
        quenlix.wait_for_log("Recording overlay window created successfully")

    def press():
        if toggle == "shortcut":
            desktop.xdotool("key", SHORTCUT)
        else:
            quenlix.command_line("--toggle-transcription")

    press()
    quenlix.wait_for_log(MICROPHONE_READY)
    desktop.speak()

    desktop.screenshot(tmp_path / "card.png")
    assert Image.open(tmp_path / "card.png").convert("RGB").getpixel(CANCEL_BUTTON["top"]) != BACKDROP
    with quenlix.page().in_overlay() as overlay:
        drawn = overlay.script(CARD)
    assert drawn and "compact" in drawn["card"] and "listening" in drawn["face"], drawn
    assert drawn["size"][0] > 0 < drawn["size"][1]
    assert desktop.visible_window(WINDOW)

    press()
    editor.wait_for_text(TRANSCRIPT)
    wait_for(lambda: not desktop.visible_window(WINDOW), "the result to go")


def test_the_start_sound_is_heard_and_a_broken_one_does_not_stop_a_dictation(quenlix, desktop, editor, tmp_path):
    speaker = Speaker(quenlix, editor, audio_feedback=True, shortcut_activation="push_to_talk", overlay_style="none")
    heard = tmp_path / "speakers.raw"
    with heard.open("wb") as file:
        desktop.spawn(*"parec -d speakers.monitor --format=s16le --latency-msec=20".split(), stdout=file)
    wait_for(lambda: heard.stat().st_size, "the listener")

    desktop.xdotool("keydown", SHORTCUT)
    speaker.speak()
    wait_for(lambda: np.abs(np.fromfile(heard, "<i2")).max() > 5000, "the start sound")
    assert not desktop.visible_window(WINDOW)
    desktop.xdotool("keyup", SHORTCUT)
    editor.wait_for_text(TRANSCRIPT)
    quenlix.wait_for_log("Text pasted successfully")

    (quenlix.data_dir / "custom_start.wav").write_bytes(b"RIFF, but no sound")
    speaker.page.invoke("change_sound_theme_setting", theme="custom")
    speaker.dictate()
    editor.wait_for_text(TRANSCRIPT * 2)
    assert f"Failed to play sound '{quenlix.data_dir / 'custom_start.wav'}'" in quenlix.log()


# Where the live text shows its lines, and where the lines are.
LIVE_TEXT = """
const box = document.querySelector(".stext-cap");
if (!box) return null;
const top = box.getBoundingClientRect().top + box.clientTop;
const lines = [...box.querySelectorAll("p span")].flatMap(span => [...span.getClientRects()]);
return {box: [top, top + box.clientHeight], lines: lines.map(line => [line.top, line.bottom])};
"""


def live_text_when_still(page):
    """The live text's boxes, once they have stopped moving."""

    def still():
        with page.in_overlay() as overlay:
            before = overlay.script(LIVE_TEXT)
            time.sleep(0.2)
            return before == overlay.script(LIVE_TEXT) and before

    return wait_for(still, "the live text to settle")


@pytest.mark.parametrize("position", PLACES)
def test_the_live_text_shows_only_whole_lines_however_long_it_grows(quenlix, editor, position):
    model = quenlix.data_dir / "models" / "mini-streaming.bin"
    model.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy(BUILD / "fixtures" / "whisper" / "mini-streaming.bin", model)
    speaker = Speaker(quenlix, editor, selected_model="mini-streaming")
    speaker.page.invoke("change_overlay_position_setting", position=position)
    quenlix.desktop.xdotool("keydown", SHORTCUT)
    speaker.speak()

    # The model has said its sentence and stays with it; a longer text takes its place.
    for sentences in range(1, 7):
        text = {"committed": " ".join(["Had he married a more amiable woman, he might have been made"] * sentences),
                "tentative": " still more respectable."}
        speaker.page.invoke("plugin:event|emit", event="stream-text-event", payload=text)
        shown = live_text_when_still(speaker.page)
        (top, bottom) = shown["box"]
        for line_top, line_bottom in shown["lines"]:
            inside = line_top >= top - 0.5 and line_bottom <= bottom + 0.5
            outside = line_bottom <= top + 0.5 or line_top >= bottom - 0.5
            assert inside or outside, (sentences, shown)
    quenlix.desktop.xdotool("keyup", SHORTCUT)
