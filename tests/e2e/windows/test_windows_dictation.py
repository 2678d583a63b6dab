import shutil

import pytest

from harness.dictation import MICROPHONE_READY, MODEL, MODEL_FOLDER, SHORTCUT, TRANSCRIPT
from harness.waiting import wait_for
from harness.windows_editor import WindowsEditor
from harness.wine import WINDOWS_BUILD


def start_for_dictation(quenlix, **settings):
    """Past onboarding, with the miniature model, and the shortcuts armed as the pages would arm them."""
    shutil.copytree(WINDOWS_BUILD / "fixtures/models" / MODEL_FOLDER, quenlix.data_dir / "models" / MODEL_FOLDER)
    defaults = {
        "onboarding_completed": True,
        "show_whats_new_on_update": False,
        "selected_model": MODEL,
        "post_process_provider_id": "custom",
    }
    quenlix.write_settings(**defaults | settings)
    page = quenlix.start()
    page.invoke("initialize_input_simulator")
    page.invoke("initialize_shortcuts")
    return page


@pytest.mark.parametrize("reliable", [False, True], ids=["plain", "reliable"])
def test_a_hooked_shortcut_and_the_microphone_end_in_another_programs_edit_control(quenlix, wine, reliable):
    start_for_dictation(quenlix, reliable_paste=reliable, paste_delay_after_ms=1500)
    editor = WindowsEditor(wine, copied="पहले")
    wine.xdotool("keydown", SHORTCUT)
    quenlix.wait_for_log(MICROPHONE_READY)
    wine.speak()
    wine.xdotool("keyup", SHORTCUT)
    editor.wait_for_text(TRANSCRIPT)
    wait_for(lambda: editor.clipboard() == "पहले", f"the clipboard to be restored, not {editor.clipboard()!r}")
