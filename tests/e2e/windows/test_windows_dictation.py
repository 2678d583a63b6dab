import pytest

from harness.dictation import MICROPHONE_READY, SHORTCUT, TRANSCRIPT, prepare_for_dictation
from harness.waiting import wait_for
from harness.windows_clipboard_history import WindowsClipboardHistory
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
    dictate_into(editor, quenlix, wine)
    quenlix.wait_for_log("Text pasted successfully")


def dictate_into(editor, quenlix, wine):
    """Until the transcript is in the editor and the editor's text is back on the clipboard."""
    wine.xdotool("keydown", SHORTCUT)
    quenlix.wait_for_log(MICROPHONE_READY)
    wine.speak()
    wine.xdotool("keyup", SHORTCUT)
    editor.wait_for_text(TRANSCRIPT)
    wait_for(lambda: editor.clipboard() == "पहले", f"the clipboard to be restored, not {editor.clipboard()!r}")


def wait_for_a_paste_that_landed(quenlix):
    """Its success, or the note that the system may have handed the text to the editor unseen; never its failure."""
    quenlix.wait_for_log("Text pasted ")
    assert "Text not pasted" not in quenlix.log()


# Once a history has had the text, the system hands it to the editor without asking the program, which offers it again
# before the keys to see the editor's read. The history reads as soon as the text is published, and again when it is
# offered again, perhaps before the editor: then nobody can tell the editor's read, which must not show as a failure.
def test_a_paste_that_a_history_has_read_before_the_keys_lands_and_is_not_shown_as_failed(quenlix, wine):
    start_for_dictation(quenlix, paste_delay_ms=1000)
    history = WindowsClipboardHistory(wine)
    editor = WindowsEditor(wine, copied="पहले")
    dictate_into(editor, quenlix, wine)
    wait_for_a_paste_that_landed(quenlix)
    assert history.reads().count(TRANSCRIPT) >= 2


# The history reads after the keys, while the editor is still busy: its read must not give the clipboard back, and the
# editor's, which the system answers from the history's copy, must not show as a failure.
@pytest.mark.parametrize("reliable", [False, True], ids=["plain", "reliable"])
def test_a_history_that_reads_after_the_keys_is_not_taken_for_a_busy_editor(quenlix, wine, reliable):
    start_for_dictation(quenlix, reliable_paste=reliable)
    history = WindowsClipboardHistory(wine, delay=0.2)
    editor = WindowsEditor(wine, copied="पहले", busy_at_paste=0.5)
    dictate_into(editor, quenlix, wine)
    wait_for_a_paste_that_landed(quenlix)
    assert TRANSCRIPT in history.reads()


# A packaged application's content runs in a process of its own, inside the window of its frame, and reads for it: its
# read is the paste's, though the editor, which has the focus, is too busy to read.
def test_a_read_by_a_process_inside_the_focused_window_is_the_targets(quenlix, wine):
    start_for_dictation(quenlix)
    editor = WindowsEditor(wine, copied="पहले", busy_at_paste=1.0)
    content = WindowsClipboardHistory(wine, delay=0.2, inside_foreground=True)
    wine.xdotool("keydown", SHORTCUT)
    quenlix.wait_for_log(MICROPHONE_READY)
    wine.speak()
    wine.xdotool("keyup", SHORTCUT)
    quenlix.wait_for_log("Text pasted successfully")
    assert TRANSCRIPT in content.reads()
