/*
 * Calls the audio commands by name with JSON arguments and compares the JSON or error text that
 * comes back. A scripted sound system supplies the devices, so tests can add broken ones or make
 * listing fail. The recording manager and feedback player work on that host and on temporary
 * settings, and some tests look at them directly to confirm what a command did.
 */
#include "command_fixture.h"
#include "feedback/audio_feedback.h"
#include "managers/audio/audio_recording_manager.h"
#include "support/scripted_audio.h"

namespace quenlix::testing {
namespace {

class AudioCommands : public CommandTest {
protected:
    AudioCommands() {
        // Registered under the interface type, not as ScriptedHost, because the registry finds
        // objects by the type they were lent as.
        lend<platform::AudioHost>(host);
        lend(manager);
        lend(feedback);
    }

    // The order of these members matters: the manager and the feedback are constructed from the
    // paths, host and output above them. The app data folder is the settings' temporary one, so
    // files written there are found by the commands.
    AppPaths paths{.resource_dir = bin_dir(), .app_data_dir = settings.folder.path()};
    ScriptedHost host;
    ScriptedDevice& speakers = host.add_loudspeaker("Speakers");
    ScriptedDevice& interface_box = host.add_microphone("Interface", {48000, 4});
    FakeOutputMute output;
    AudioRecordingManager manager{{settings, events, paths, system_clock(), host}, output, {}};
    AudioFeedback feedback{settings, paths, host, pool};
};

TEST_F(AudioCommands, ListDevicesAfterTheDefaultEntry) {
    // This device has neither a name nor a usable format. It is still listed, as \"Unknown\", and
    // the format error appears only when its channels are asked for.
    host.add_microphone("").default_config = fail("no format");
    const std::string head = R"([{"index":"default","name":"Default","is_default":true},)";
    EXPECT_EQ(call("get_available_microphones"), head + R"({"index":"0","name":"Interface","is_default":false},)"
                                                        R"({"index":"1","name":"Unknown","is_default":false}])");
    EXPECT_EQ(call("get_available_output_devices"), head + R"({"index":"0","name":"Speakers","is_default":false}])");

    // The word for the default device matches in any case and leads to the four-channel interface.
    // Device names match exactly, so \"interface\" finds nothing and the answer falls back to 1.
    EXPECT_EQ(call("get_microphone_channels", R"({"deviceName":"DEFAULT"})"), "4");
    EXPECT_EQ(call("get_microphone_channels", R"({"deviceName":"interface"})"), "1");
    EXPECT_EQ(call("get_microphone_channels", R"({"deviceName":"Unknown"})"),
              "error: Failed to get microphone config: no format");

    host.listing_fails = true;
    EXPECT_EQ(call("get_available_microphones"), "error: Failed to list audio devices: the sound system is busy");
    EXPECT_EQ(call("get_available_output_devices"), "error: Failed to list output devices: the sound system is busy");
}

TEST_F(AudioCommands, StoreDeviceNamesWithOnlyLowerCaseDefaultMeaningNone) {
    // Pairs each command's suffix with the setting it stores, so one loop covers three getters and
    // setters.
    const std::pair<std::string, std::optional<std::string> AppSettings::*> keys[] = {
        {"selected_microphone", &AppSettings::selected_microphone},
        {"selected_output_device", &AppSettings::selected_output_device},
        {"clamshell_microphone", &AppSettings::clamshell_microphone},
    };
    for (const auto& [name, key] : keys) {
        // The capitalised word is stored as an ordinary device name. Setting it first gives the
        // lower-case call something to clear, so the null below is not just the initial value.
        EXPECT_EQ(call("set_" + name, R"({"deviceName":"Default"})"), "null");
        EXPECT_EQ(call("get_" + name), R"("Default")");
        EXPECT_EQ(call("set_" + name, R"({"deviceName":"default"})"), "null");
        EXPECT_EQ(settings.get_settings().*key, std::nullopt);
        EXPECT_EQ(call("get_" + name), R"("default")");
    }
}

TEST_F(AudioCommands, ChangeTheMicrophoneOrSayWhyNot) {
    EXPECT_EQ(call("update_microphone_mode", R"({"alwaysOn":true})"), "null");
    EXPECT_EQ(call("get_microphone_mode"), "true");
    // Always-on mode opens the microphone before a recording starts, yet is_recording stays false
    // below: an open stream is not a recording.
    EXPECT_TRUE(interface_box.is_open());
    EXPECT_EQ(call("change_vad_backend_setting", R"({"backend":"spectral"})"), "null");
    EXPECT_EQ(call("is_recording"), "false");

    // Started through the manager, since the point is how the commands answer once a recording is
    // under way. The same backend command succeeded before it.
    must(manager.try_start_recording("transcribe", VadMode::Off));
    EXPECT_EQ(call("is_recording"), "true");
    EXPECT_EQ(call("change_vad_backend_setting", R"({"backend":"silero"})"),
              "error: Failed to update VAD backend: Cannot change the VAD backend while recording");
    EXPECT_EQ(call("set_selected_channel", R"({"channel":null})"),
              "error: Failed to update channel selection: Cannot change the input channel while recording");
}

TEST_F(AudioCommands, FindAndPlaySounds) {
    // An empty file is enough, because the check looks for presence and does not decode the sound.
    settings.folder.write("custom_stop.wav", "");
    EXPECT_EQ(call("check_custom_sounds"), R"({"start":false,"stop":true})");
    // Both calls answer null, yet one sound is played in total, so a sound type that matches
    // nothing is not reported as an error.
    EXPECT_EQ(call("play_test_sound", R"({"soundType":"START"})"), "null");
    EXPECT_EQ(call("play_test_sound", R"({"soundType":"start"})"), "null");
    EXPECT_EQ(speakers.played().size(), 1);
}

}  // namespace
}  // namespace quenlix::testing
