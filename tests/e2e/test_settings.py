import time

import pytest

from harness.page import CommandError
from harness.waiting import PATIENCE, wait_for


def test_broken_and_legacy_keys_come_back_salvaged_and_migrated(quenlix):
    quenlix.write_settings(
        theme="dark",
        history_limit=-1,
        push_to_talk=True,
        selected_language="zh-Hant",
        overlay_position="none",
        keyboard_implementation="lumbo_keys",
        log_level=2,
    )
    expected = {
        "theme": "dark",
        "history_limit": 5,
        "shortcut_activation": "push_to_talk",
        "selected_language": "zh",
        "chinese_script": "traditional",
        "overlay_style": "none",
        "keyboard_implementation": "quen_keys",
        "log_level": "debug",
    }
    answered = quenlix.start().invoke("get_app_settings")
    assert {key: answered[key] for key in expected} == expected
    wait_for(lambda: quenlix.stored_settings() == answered, "the repaired file")
    assert "Dropping invalid settings field 'history_limit'" in quenlix.log()


def test_api_keys_are_in_no_file_or_log_yet_are_answered_after_a_restart(quenlix):
    quenlix.write_settings(post_process_api_keys={"openai": "sk-stored-plain"})
    quenlix.start("--debug").invoke("change_post_process_api_key_setting", providerId="groq", apiKey="sk-typed-in")
    assert quenlix.quit() == 0

    keys = quenlix.start("--debug").invoke("get_app_settings")["post_process_api_keys"]
    assert (keys["openai"], keys["groq"]) == ("sk-stored-plain", "sk-typed-in")
    assert quenlix.quit() == 0
    written = [path.read_bytes() for path in quenlix.home.rglob("*") if path.is_file()] + [quenlix.output().encode()]
    assert not [key for key in (b"sk-stored-plain", b"sk-typed-in") for content in written if key in content]


def test_the_theme_reaches_the_window_and_an_unknown_one_means_the_system(quenlix):
    page = quenlix.start()
    themes = page.listen("theme-changed")
    for name, dark in [("dark", True), ("Dark", False)]:
        page.invoke("change_theme_setting", theme=name)
        wait_for(lambda: page.script("return matchMedia('(prefers-color-scheme: dark)').matches") == dark, name)
    assert themes() == ["dark", "system"]


def test_the_environment_locks_update_checks(quenlix):
    quenlix.environment["QUENLIX_DISABLE_UPDATER"] = "1"
    page = quenlix.start()
    checks = page.listen("check-for-updates")
    page.invoke("trigger_update_check")
    with pytest.raises(CommandError, match="Update checks are disabled by system configuration"):
        page.invoke("change_update_checks_setting", enabled=False)
    assert page.invoke("is_update_checks_locked") and page.invoke("get_app_settings")["update_checks_enabled"]
    assert checks() == []


def test_killing_the_program_during_saves_always_leaves_a_readable_file(quenlix):
    # A long word list keeps each save under way long enough to be caught at it.
    words = [f"word{number}" for number in range(200_000)]
    quenlix.write_settings(custom_words=words)
    for round in range(1, 4):
        page = quenlix.start()
        page.script(
            """let ms = arguments[0];
            setInterval(() => __QUENLIX__.invoke("change_paste_delay_ms_setting", {ms: ++ms}), 110)""",
            round * 1000,
        )
        deadline = time.monotonic() + PATIENCE
        while not list(quenlix.data_dir.glob("settings_store.json.*.tmp")):
            assert time.monotonic() < deadline, "no save was seen under way"
        quenlix.process.kill()
        quenlix.process.wait()
        assert quenlix.stored_settings()["custom_words"] == words
        for left in quenlix.data_dir.glob("settings_store.json.*.tmp"):
            left.unlink()
