/*
 * Declares the audio handlers and the records they answer with. Each record has a describe()
 * function, from which the type catalog spells its TypeScript form. The two device name templates
 * translate between the pages' "default" and the empty optional in the settings, one on the way in
 * and the other on the way out.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "managers/audio/microphone_permission.h"

namespace quenlix {

struct AudioDevice {
    /// The position in this listing, or "default".
    std::string index;
    std::string name;
    bool is_default = false;
};

// A field left out here is missing from the pages' type as well, so a new member needs its entry
// in this list.
constexpr auto describe(Type<AudioDevice>) {
    return record("AudioDevice", field("index", &AudioDevice::index), field("name", &AudioDevice::name),
                  field("is_default", &AudioDevice::is_default));
}

struct CustomSounds {
    bool start = false;
    bool stop = false;
};

constexpr auto describe(Type<CustomSounds>) {
    return record("CustomSounds", field("start", &CustomSounds::start), field("stop", &CustomSounds::stop));
}

/// How the pages name the system's default device, which the settings store as no name.
inline constexpr std::string_view kDefaultDeviceName = "default";

// Turns "default" into no name and leaves any other text as it is, an empty one included.
std::optional<std::string> stored_device_name(std::string device_name);

// The key is a pointer to a member of AppSettings. As a template argument it gives each device
// setting a plain function of its own, which command() can take as a pointer; a lambda with the
// key captured would not convert to one.
template <auto key>
Result<void> store_device_name(const CommandContext& context, std::string device_name) {
    context.settings().set(key, stored_device_name(std::move(device_name)));
    return {};
}

// Undoes store_device_name: a setting without a name is answered as "default", so the pages get
// back what they sent.
template <auto key>
Result<std::string> answer_device_name(const CommandContext& context) {
    return (context.settings().get_settings().*key).value_or(std::string(kDefaultDeviceName));
}

Result<void> update_microphone_mode(const CommandContext& context, bool always_on);
Result<bool> get_microphone_mode(const CommandContext& context);
Result<void> set_selected_microphone(const CommandContext& context, std::string device_name);
Result<void> set_selected_channel(const CommandContext& context, std::optional<std::uint16_t> channel);
Result<void> change_vad_backend_setting(const CommandContext& context, VadBackend backend);
bool is_recording(const CommandContext& context);

Result<std::vector<AudioDevice>> get_available_microphones(const CommandContext& context);
Result<std::vector<AudioDevice>> get_available_output_devices(const CommandContext& context);
Result<std::uint16_t> get_microphone_channels(const CommandContext& context, std::string device_name);

WindowsMicrophonePermissionStatus get_windows_microphone_permission_status(const CommandContext& context);
Result<void> open_microphone_privacy_settings(const CommandContext& context);

// Takes "start" or "stop"; any other text plays nothing.
void play_test_sound(const CommandContext& context, std::string sound_type);
CustomSounds check_custom_sounds(const CommandContext& context);

void set_model_unload_timeout(const CommandContext& context, ModelUnloadTimeout timeout);

}  // namespace quenlix
