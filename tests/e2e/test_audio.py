import numpy as np

from harness.waiting import wait_for


def sources_being_recorded(desktop):
    names = dict(line.split("\t")[:2] for line in desktop.run(*"pactl list short sources".split()).splitlines())
    streams = [line.split("\t") for line in desktop.run(*"pactl list short source-outputs".split()).splitlines()]
    return [names[stream[1]] for stream in streams if stream[3] == "protocol-native.c"]


def test_the_always_on_microphone_follows_the_choice_and_a_vanished_one_gives_way(quenlix, desktop):
    headset = desktop.run(
        *"pactl load-module module-remap-source master=feed.monitor source_name=headset".split(),
        "source_properties=device.description=Headset",
    ).strip()
    quenlix.write_settings(always_on_microphone=True)
    page = quenlix.start()
    assert sources_being_recorded(desktop) == ["microphone"]
    assert "Headset" in [device["name"] for device in page.invoke("get_available_microphones")]
    assert page.invoke("get_microphone_channels", deviceName="Headset") == 2

    page.invoke("set_selected_microphone", deviceName="Headset")
    assert sources_being_recorded(desktop) == ["headset"]
    page.invoke("update_microphone_mode", alwaysOn=False)
    wait_for(lambda: not sources_being_recorded(desktop), "the microphone to close")

    changes = page.listen("settings-changed")
    desktop.run("pactl", "unload-module", headset)
    page.invoke("update_microphone_mode", alwaysOn=True)
    assert sources_being_recorded(desktop) == ["microphone"]
    assert wait_for(changes, "the event") == [{"setting": "selected_microphone", "value": "Default"}]
    assert page.invoke("get_selected_microphone") == "default"
    assert quenlix.quit() == 0


def test_the_start_sound_comes_out_of_the_speakers_and_a_missing_one_is_logged(quenlix, desktop, tmp_path):
    page = quenlix.start()
    heard = tmp_path / "speakers.raw"
    with heard.open("wb") as file:
        desktop.spawn(*"parec -d speakers.monitor --format=s16le --latency-msec=20".split(), stdout=file)
    wait_for(lambda: heard.stat().st_size, "the listener")

    page.invoke("play_test_sound", soundType="start")
    wait_for(lambda: np.abs(np.fromfile(heard, "<i2")).max() > 5000, "the sound")

    page.invoke("change_sound_theme_setting", theme="custom")
    page.invoke("play_test_sound", soundType="start")
    quenlix.wait_for_log("Failed to play sound '")
