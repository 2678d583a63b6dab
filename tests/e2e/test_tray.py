import pytest

from harness.dictation import MODEL, TRANSCRIPT, Speaker, prepare_for_dictation
from harness.page import CommandError
from harness.program import BUILD, ROOT, link_or_copy
from harness.tray import Tray
from harness.waiting import PATIENCE, wait_for

VERSION = f"Quenlix v{(ROOT / 'VERSION').read_text().strip()}"
COPY = "Copy Last Transcript"
UPDATES = "Check for Updates..."


def model_name(page, model_id):
    return page.invoke("get_model_info", modelId=model_id)["name"]


def speakers_muted(desktop):
    return desktop.run("pactl", "get-sink-mute", "speakers").strip() == "Mute: yes"


def test_a_dictation_is_shown_cancelled_and_copied_and_quit_ends_the_program(quenlix, desktop, editor, tray):
    speaker = Speaker(quenlix, editor, shortcut_activation="toggle", mute_while_recording=True)
    model = model_name(speaker.page, MODEL)
    idle = [VERSION, "-", COPY, "-", model, "Unload Model", "-", "Settings...", UPDATES, "-", "Quit"]
    assert (tray.texts(), tray.tooltip(), tray.icon()) == (idle, VERSION, "tray_idle_dark")
    assert [item.text for item in tray.menu() if not item.enabled] == [VERSION, "Unload Model"]
    tray.click(COPY)
    quenlix.wait_for_log("No completed transcription history entries available for tray copy.")

    speaker.tap()
    speaker.speak()
    tray.wait_for_state("recording")
    assert tray.texts() == [VERSION, "-", "Cancel", "-", COPY, "-", "Settings...", UPDATES, "-", "Quit"]
    tray.click("Cancel")
    tray.wait_for_state("idle")
    quenlix.wait_for_log("Operation cancellation completed")
    assert (tray.texts(), speaker.history()) == (idle, [])

    speaker.tap()
    speaker.speak()
    speaker.tap()
    editor.wait_for_text(TRANSCRIPT)
    tray.wait_for_state("idle")
    desktop.copy("something else")
    tray.click(COPY)
    wait_for(lambda: desktop.clipboard() == TRANSCRIPT, "the transcript on the clipboard")

    # Quitting in the middle of a recording gives the speakers back.
    speaker.tap()
    speaker.speak()
    wait_for(lambda: speakers_muted(desktop), "the speakers to be muted")
    tray.click("Quit")
    assert quenlix.process.wait(PATIENCE) == 0
    assert not speakers_muted(desktop)


def test_the_models_are_switched_and_unloaded_and_the_menu_follows_the_disk(quenlix, tray):
    prepare_for_dictation(quenlix)
    page = quenlix.start()
    first = model_name(page, MODEL)
    link_or_copy(BUILD / "fixtures/whisper/mini.bin", quenlix.data_dir / "models/mini.bin")
    (quenlix.data_dir / "models/broken.bin").write_bytes(b"no model")
    page.invoke("rescan_local_models")
    mini, broken = model_name(page, "mini"), model_name(page, "broken")

    def shows(title, checks):
        submenu = tray.find(title)
        return submenu and [(item.text, item.checked) for item in submenu.children] == checks

    tray.click(first, mini)
    quenlix.wait_for_log("Model switched to mini via tray.")
    assert page.invoke("get_current_model") == "mini"
    mini_selected = [(broken, False), (mini, True), (first, False)]
    wait_for(lambda: shows(mini, mini_selected), "the new selection")
    tray.click("Unload Model")
    wait_for(lambda: not tray.find("Unload Model").enabled, "the model to be unloaded")

    tray.click(mini, broken)
    quenlix.wait_for_log("Failed to switch model via tray: ")
    wait_for(lambda: shows(mini, mini_selected), "the selection to be restored")
    with pytest.raises(CommandError):
        page.invoke("set_active_model", modelId="broken")
    wait_for(lambda: shows(mini, mini_selected), "the selection to be restored again")

    page.invoke("delete_model", modelId="mini")
    wait_for(lambda: shows("Model", [(broken, False), (first, False)]), "the deleted model to go")


def test_the_tray_follows_its_settings_and_brings_up_the_window(quenlix, desktop, tray):
    prepare_for_dictation(quenlix, start_hidden=True, update_checks_enabled=False)
    page = quenlix.start()
    assert not tray.find(UPDATES).enabled
    assert not desktop.visible_window("Quenlix")
    tray.left_click()
    desktop.wait_for_window("Quenlix")

    requests = page.listen("check-for-updates")
    page.invoke("change_update_checks_setting", enabled=True)
    wait_for(lambda: tray.find(UPDATES).enabled, "the update check to be offered")
    tray.click(UPDATES)
    wait_for(requests, "the request to check for updates")

    page.invoke("change_show_tray_icon_setting", enabled=False)
    wait_for(lambda: not tray.has_icon(), "the icon to go")
    page.invoke("change_app_language_setting", language="de")
    page.invoke("change_show_tray_icon_setting", enabled=True)
    wait_for(lambda: "Beenden" in tray.texts(), "the German menu")


@pytest.mark.parametrize(("options", "show_tray_icon"), [(["--no-tray"], True), ([], False)])
def test_without_an_icon_a_hidden_start_shows_the_window(quenlix, desktop, tray, options, show_tray_icon):
    quenlix.write_settings(start_hidden=True, show_tray_icon=show_tray_icon)
    quenlix.start(*options)
    desktop.wait_for_window("Quenlix")
    quenlix.wait_for_log("Tray visibility set to: false")
    assert not tray.has_icon()


def test_the_environment_chooses_the_picture_and_can_remove_the_update_check(quenlix, tray):
    settings = quenlix.home / ".config/gtk-3.0/settings.ini"
    settings.parent.mkdir(parents=True)
    settings.write_text("[Settings]\ngtk-theme-name=Adwaita-dark\n")
    quenlix.launch(environment={"QUENLIX_DISABLE_UPDATER": "1"})
    assert tray.icon() == "tray_idle"
    assert tray.texts()[-3:] == ["Settings...", "-", "Quit"]


def test_a_missing_idle_picture_ends_the_start(quenlix):
    (quenlix.program_dir / "resources/tray_idle_dark.png").unlink()
    assert quenlix.launch().wait(PATIENCE) == 101
    assert "Failed to load tray icon 'resources/tray_idle_dark.png'" in quenlix.output()


def test_without_a_watcher_the_icon_sits_in_an_x11_tray(quenlix, desktop):
    def icon_window():
        tree = desktop.run("xwininfo", "-tree", "-id", desktop.wait_for_window("panel")).splitlines()
        return next((line.split()[0] for line in tree if '"quenlix"' in line), None)

    def click_icon(button):
        wait_for(lambda: icon_window() and desktop.geometry(icon_window())[2] >= 16, "the embedded icon")
        desktop.xdotool("mousemove", "--window", icon_window(), 8, 8, "click", button)

    def menu_is_open():
        windows = desktop.xdotool("search", "--onlyvisible", "--class", "quenlix").split()
        return any("POPUP_MENU" in desktop.run("xprop", "-id", window, check=False) for window in windows)

    quenlix.launch("--start-hidden")
    desktop.spawn(*"trayer --edge top --align right --widthtype pixel --width 100 --height 32".split())
    click_icon(1)
    desktop.wait_for_window("Quenlix")

    with Tray(desktop) as late_watcher:
        assert late_watcher.tooltip() == VERSION
        wait_for(lambda: not icon_window(), "the embedded icon to give way")

    click_icon(3)
    wait_for(menu_is_open, "the menu")
    desktop.xdotool("key", "End", "Return")
    assert quenlix.process.wait(PATIENCE) == 0
