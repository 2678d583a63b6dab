import pytest

from harness.dictation import MICROPHONE_READY, SHORTCUT, TRANSCRIPT, prepare_for_dictation
from harness.waiting import wait_for
from harness.windows_editor import WindowsEditor
from harness.wine import WINDOWS_BUILD


def start_for_dictation(quenlix, **settings):
    """Past onboarding, with the miniature model, and the shortcuts armed as the pages would arm them."""
    prepare_for_dictation(quenlix, build=WINDOWS_BUILD, **settings)
    page = quenlix.start()
    page.invoke("initialize_input_simulator")
    page.invoke("initialize_shortcuts")
    return page


@pytest.mark.parametrize(
    ("reliable", "busy"), [(False, 0), (True, 0), (False, 0.5), (False, 1.0)], ids=["plain", "reliable", "busy", "busier"]
)
def test_a_hooked_shortcut_and_the_microphone_end_in_another_programs_edit_control(quenlix, wine, reliable, busy):
    start_for_dictation(quenlix, reliable_paste=reliable)
    editor = WindowsEditor(wine, copied="पहले", busy_at_paste=busy)
    wine.xdotool("keydown", SHORTCUT)
    quenlix.wait_for_log(MICROPHONE_READY)
    wine.speak()
    wine.xdotool("keyup", SHORTCUT)
    editor.wait_for_text(TRANSCRIPT)
    wait_for(lambda: editor.clipboard() == "पहले", f"the clipboard to be restored, not {editor.clipboard()!r}")
    quenlix.wait_for_log("Text pasted successfully")
