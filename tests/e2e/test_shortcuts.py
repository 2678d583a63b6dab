import pytest

from harness.waiting import wait_for

BACKENDS = ["quen_keys", "global_shortcut"]


def start(quenlix, backend):
    quenlix.write_settings(keyboard_implementation=backend, onboarding_completed=True, show_whats_new_on_update=False)
    page = quenlix.start()
    page.invoke("initialize_shortcuts")
    return page


def wait_for_strokes(quenlix, count):
    wait_for(lambda: quenlix.log().count("state=Released") == count, f"{count} strokes of a shortcut")
    assert quenlix.log().count("state=Pressed") == count


def shortcut(page):
    return page.invoke("get_app_settings")["bindings"]["transcribe"]["current_binding"]


@pytest.mark.parametrize("first, second", [BACKENDS, BACKENDS[::-1]])
def test_the_focused_window_never_sees_the_shortcut_across_a_switch(quenlix, desktop, editor, first, second):
    page = start(quenlix, first)
    editor.focus()
    desktop.xdotool("key", "ctrl+shift+space", "a")
    wait_for_strokes(quenlix, 1)

    answer = page.invoke("change_keyboard_implementation_setting", implementation=second)
    assert answer == {"success": True, "reset_bindings": []}
    assert page.invoke("get_keyboard_implementation") == second
    editor.focus()
    desktop.xdotool("key", "ctrl+shift+space", "space", "b")
    wait_for_strokes(quenlix, 2)

    editor.wait_for_text("a b")
    assert editor.keys() == ["a", "space", "b"]
    assert quenlix.quit() == 0


@pytest.mark.parametrize("backend, recorded", zip(BACKENDS, ["ctrl_left+alt_left+k", "ctrl+alt+k"]))
def test_a_shortcut_is_recorded_on_the_settings_page(quenlix, desktop, editor, backend, recorded):
    page = start(quenlix, backend)
    page.click("General")
    page.click("Ctrl + Shift + Space")
    page.wait_for_text("Press keys...")
    desktop.xdotool("keydown", "ctrl+alt", "key", "k", "keyup", "ctrl+alt")
    wait_for(lambda: shortcut(page) == recorded, "the new shortcut")
    assert "state=Pressed" not in quenlix.log()

    editor.focus()
    desktop.xdotool("key", "ctrl+alt+k", "ctrl+shift+space")
    wait_for_strokes(quenlix, 1)
    assert wait_for(editor.keys) == ["ctrl+shift+space"]
    assert page.invoke("reset_binding", id="transcribe")["binding"]["current_binding"] == "ctrl+shift+space"
