/*
 * Ties the names that the pages call to the C++ functions that answer them, and gives the payload
 * types of the typed events. dispatch.cpp searches the table for the name of a call and runs the
 * row it finds, on the calling thread or on the ThreadPool as the row's execution mode says. For
 * the events, one list of types feeds two users: register_typed_events() puts them into a
 * registry, and typed_event_payloads() hands out their spellers for the pages' bindings. The table
 * and the spellers are static locals, so the returned spans stay valid until the program ends.
 */
#include "commands/command_table.h"

#include <algorithm>

#include "commands/app_commands.h"
#include "commands/audio_commands.h"
#include "commands/history_commands.h"
#include "commands/input_commands.h"
#include "commands/macos_commands.h"
#include "commands/model_commands.h"
#include "commands/post_process_commands.h"
#include "commands/settings_commands.h"
#include "commands/shortcut_commands.h"
#include "commands/store_setting.h"
#include "commands/transcription_commands.h"
#include "feedback/overlay_payloads.h"
#include "managers/transcription/transcription_events.h"
#include "settings/settings_json.h"

namespace quenlix {

// The rows live in a static array, which C++ builds once, on the first call, even if several
// threads arrive together. The span is a view of that array and copies nothing, so calling this
// again is cheap and gives the same addresses. find_command() in dispatch.cpp relies on this: its
// index holds pointers to the rows and views of their names for the rest of the run. A container
// that could move its rows, or one built anew on each call, would leave that index dangling.
std::span<const Command> command_table() {
    using Settings = AppSettings;
    // A row gives the name for the pages, the function, and the argument names in the order of the
    // function's parameters after the context. For update_post_process_prompt, "id", "name" and
    // "prompt" stand for its three strings; swapping two of them would still compile, and the
    // values would change places. The name need not match the function: get_default_settings runs
    // answer_default_settings. Names must be unique, as the index in dispatch.cpp keeps the first
    // of two equal ones and the second could not be called. Use async_command for work that may
    // block, since a plain command runs on the thread that dispatches the call.
    static const Command table[] = {
        // Shortcuts.
        command("change_binding", change_binding, "id", "binding"),
        command("reset_binding", reset_binding, "id"),
        command("change_shortcut_activation_setting", store_setting<&Settings::shortcut_activation>, "activation"),
        command("change_hold_threshold_ms_setting", store_setting<&Settings::hold_threshold_ms>, "ms"),

        // Sound, appearance and start-up.
        command("change_audio_feedback_setting", store_setting<&Settings::audio_feedback>, "enabled"),
        command("change_audio_feedback_volume_setting", store_setting<&Settings::audio_feedback_volume>, "volume"),
        command("change_sound_theme_setting", change_sound_theme_setting, "theme"),
        command("change_theme_setting", change_theme_setting, "theme"),
        command("change_start_hidden_setting", change_start_hidden_setting, "enabled"),
        command("change_autostart_setting", change_autostart_setting, "enabled"),
        command("change_translate_to_english_setting", store_setting<&Settings::translate_to_english>, "enabled"),
        command("change_selected_language_setting", store_setting<&Settings::selected_language>, "language"),
        command("change_overlay_position_setting", change_overlay_position_setting, "position"),
        command("change_overlay_style_setting", change_overlay_style_setting, "style"),
        command("change_debug_mode_setting", change_debug_mode_setting, "enabled"),
        command("change_word_correction_threshold_setting", store_setting<&Settings::word_correction_threshold>,
                "threshold"),
        command("change_extra_recording_buffer_setting", store_setting<&Settings::extra_recording_buffer_ms>, "ms"),

        // Text output.
        command("change_paste_delay_ms_setting", store_setting<&Settings::paste_delay_ms>, "ms"),
        command("change_paste_delay_after_ms_setting", store_setting<&Settings::paste_delay_after_ms>, "ms"),
        command("change_reliable_paste_setting", store_setting<&Settings::reliable_paste>, "enabled"),
        command("change_paste_method_setting", change_paste_method_setting, "method"),
        command("get_available_typing_tools", get_available_typing_tools),
        command("change_typing_tool_setting", change_typing_tool_setting, "tool"),
        command("change_external_script_path_setting", store_setting<&Settings::external_script_path>, "path"),
        command("change_clipboard_handling_setting", change_clipboard_handling_setting, "handling"),
        command("change_auto_submit_setting", store_setting<&Settings::auto_submit>, "enabled"),
        command("change_auto_submit_key_setting", change_auto_submit_key_setting, "key"),

        // Post-processing.
        command("change_post_process_enabled_setting", change_post_process_enabled_setting, "enabled"),
        command("change_experimental_enabled_setting", store_setting<&Settings::experimental_enabled>, "enabled"),
        command("change_post_process_base_url_setting", change_post_process_base_url_setting, "providerId", "baseUrl"),
        command("change_post_process_api_key_setting", change_post_process_api_key_setting, "providerId", "apiKey"),
        command("change_post_process_model_setting", change_post_process_model_setting, "providerId", "model"),
        command("set_post_process_provider", set_post_process_provider, "providerId"),
        async_command("fetch_post_process_models", fetch_post_process_models, "providerId"),
        command("add_post_process_prompt", add_post_process_prompt, "name", "prompt"),
        command("update_post_process_prompt", update_post_process_prompt, "id", "name", "prompt"),
        command("delete_post_process_prompt", delete_post_process_prompt, "id"),
        command("set_post_process_selected_prompt", set_post_process_selected_prompt, "id"),
        command("update_custom_words", store_setting<&Settings::custom_words>, "words"),

        // While a new shortcut is recorded.
        documented(command("suspend_all_bindings", suspend_all_bindings),
                   "Temporarily unregister all bindings while the user is recording a\n"
                   "shortcut in the UI. This avoids firing actions while keys are recorded."),
        documented(command("resume_all_bindings", resume_all_bindings),
                   "Re-register all bindings after the user has finished recording."),

        // Recording, clean-up, language and updates.
        command("change_mute_while_recording_setting", store_setting<&Settings::mute_while_recording>, "enabled"),
        command("change_append_trailing_space_setting", store_setting<&Settings::append_trailing_space>, "enabled"),
        command("change_lazy_stream_close_setting", store_setting<&Settings::lazy_stream_close>, "enabled"),
        command("change_vad_enabled_setting", store_setting<&Settings::vad_enabled>, "enabled"),
        async_command("change_vad_backend_setting", change_vad_backend_setting, "backend"),
        command("change_filler_word_removal_enabled_setting", store_setting<&Settings::filler_word_removal_enabled>,
                "enabled"),
        command("change_chinese_script_setting", store_setting<&Settings::chinese_script>, "script"),
        command("change_app_language_setting", change_app_language_setting, "language"),
        command("change_update_checks_setting", change_update_checks_setting, "enabled"),
        command("change_show_whats_new_on_update_setting", change_show_whats_new_on_update_setting, "enabled"),
        command("change_whats_new_last_seen_version_setting", change_whats_new_last_seen_version_setting, "version"),

        // The keyboard back end.
        documented(
            command("change_keyboard_implementation_setting", change_keyboard_implementation_setting, "implementation"),
            "Change the keyboard implementation with runtime switching.\n"
            "This will unregister all shortcuts from the old implementation,\n"
            "validate shortcuts for the new implementation (resetting invalid ones to defaults),\n"
            "and register them with the new implementation."),
        documented(command("get_keyboard_implementation", get_keyboard_implementation),
                   "Get the current keyboard implementation"),

        // The tray.
        command("change_show_tray_icon_setting", change_show_tray_icon_setting, "enabled"),

        // Accelerators.
        command("change_vocalith_accelerator_setting", change_vocalith_accelerator_setting, "accelerator"),
        command("change_ort_accelerator_setting", change_ort_accelerator_setting, "accelerator"),
        command("change_vocalith_gpu_device", change_vocalith_gpu_device, "device"),
        documented(async_command("get_available_accelerators", get_available_accelerators),
                   "Return which accelerators and GPU devices are available for this build.\n\n"
                   "The cost of the first call is dominated by enumerating GPU devices through the\n"
                   "native engine library's Metal/Vulkan backend, which loads dynamic libraries and\n"
                   "probes hardware. It therefore runs on the blocking pool, so that the web view's\n"
                   "thread stays responsive; see also the device pre-warm at start-up."),

        // Key capture and diagnosis.
        documented(command("start_quen_keys_recording", start_quen_keys_recording, "bindingId"),
                   "Start key recording mode"),
        documented(command("stop_quen_keys_recording", stop_quen_keys_recording), "Stop key recording mode"),
        command("get_secure_input_status", get_secure_input_status),
        async_command("run_keyboard_diagnostic", run_keyboard_diagnostic, "durationSecs"),

        // The application.
        command("trigger_update_check", trigger_update_check),
        command("show_main_window_command", show_main_window_command),
        command("cancel_operation", cancel_operation),
        documented(command("get_overlay_state", get_overlay_state),
                   "What the recording overlay shows now. Its page asks once it listens to the\n"
                   "overlay's events, which it holds back until the answer has come."),
        command("is_portable", is_portable),
        command("is_update_checks_locked", is_update_checks_locked),
        command("get_app_dir_path", get_app_dir_path),
        command("get_app_settings", get_app_settings),
        command("get_default_settings", answer_default_settings),
        command("get_log_dir_path", get_log_dir_path),
        command("set_log_level", set_log_level, "level"),
        command("open_recordings_folder", open_recordings_folder),
        command("open_log_dir", open_log_dir),
        command("open_app_data_dir", open_app_data_dir),
        documented(command("check_apple_intelligence_available", check_apple_intelligence_available),
                   "Check if Apple Intelligence is available on this device.\n"
                   "Called by the frontend when the user selects Apple Intelligence provider."),

        // Arming, once onboarding is done.
        documented(command("initialize_input_simulator", initialize_input_simulator),
                   "Try to initialize the keyboard and mouse simulator.\n"
                   "On macOS, this will return an error if accessibility permissions are not granted."),
        documented(command("initialize_shortcuts", initialize_shortcuts),
                   "Initialize keyboard shortcuts.\n"
                   "On macOS, this should be called after accessibility permissions are granted.\n"
                   "This is idempotent - calling it multiple times is safe."),

        // Models.
        async_command("get_available_models", get_available_models),
        async_command("get_model_info", get_model_info, "modelId"),
        async_command("download_model", download_model, "modelId"),
        async_command("delete_model", delete_model, "modelId"),
        async_command("cancel_download", cancel_download, "modelId"),
        async_command("set_active_model", set_active_model, "modelId"),
        async_command("get_current_model", get_current_model),
        async_command("get_transcription_model_status", get_transcription_model_status),
        async_command("is_model_loading", is_model_loading),
        documented(async_command("rescan_local_models", rescan_local_models),
                   "Re-scan local sources (custom models dir + shared HF cache) for models added\nsince launch"),

        // Audio.
        async_command("update_microphone_mode", update_microphone_mode, "alwaysOn"),
        command("get_microphone_mode", get_microphone_mode),
        command("get_windows_microphone_permission_status", get_windows_microphone_permission_status),
        command("open_microphone_privacy_settings", open_microphone_privacy_settings),
        async_command("get_available_microphones", get_available_microphones),
        async_command("set_selected_microphone", set_selected_microphone, "deviceName"),
        command("get_selected_microphone", answer_device_name<&Settings::selected_microphone>),
        async_command("get_available_output_devices", get_available_output_devices),
        command("set_selected_output_device", store_device_name<&Settings::selected_output_device>, "deviceName"),
        command("get_selected_output_device", answer_device_name<&Settings::selected_output_device>),
        async_command("play_test_sound", play_test_sound, "soundType"),
        command("check_custom_sounds", check_custom_sounds),
        command("set_clamshell_microphone", store_device_name<&Settings::clamshell_microphone>, "deviceName"),
        command("get_clamshell_microphone", answer_device_name<&Settings::clamshell_microphone>),
        command("is_recording", is_recording),
        async_command("get_microphone_channels", get_microphone_channels, "deviceName"),
        async_command("set_selected_channel", set_selected_channel, "channel"),
        command("set_model_unload_timeout", set_model_unload_timeout, "timeout"),

        // The loaded engine.
        command("get_model_load_status", get_model_load_status),
        command("unload_model_manually", unload_model_manually),

        // History.
        async_command("get_history_entries", get_history_entries, "cursor", "limit"),
        async_command("toggle_history_entry_saved", toggle_history_entry_saved, "id"),
        async_command("get_audio_file_path", get_audio_file_path, "fileName"),
        async_command("delete_history_entry", delete_history_entry, "id"),
        async_command("retry_history_entry_transcription", retry_history_entry_transcription, "id"),
        async_command("update_history_limit", update_history_limit, "limit"),
        async_command("update_recording_retention_period", update_recording_retention_period, "period"),

        // The machine.
        documented(command("is_laptop", is_laptop),
                   "Stub implementation for non-macOS platforms\n"
                   "Always returns false since laptop detection is macOS-specific"),
    };
    // The array converts to a span that takes its length from the array's type, so a new row needs
    // no count to be kept in step.
    return table;
}

namespace {

/// The payloads that are sent as typed events, in the order of registration.
template <typename Visit>
void for_each_typed_event(const Visit& visit) {
    // A payload added to this list reaches both functions below; one left out is neither
    // registered nor given a speller. Type<> is a tag that carries the payload type to the
    // visitor, whose generic lambda deduces Payload from it.
    visit(Type<HistoryUpdatePayload>());
    visit(Type<StreamTextEvent>());
    // The visits cannot be cut short, because nothing here looks at what the visitor returns. A
    // visitor that wants to stop must remember that itself, as register_typed_events() does with
    // its outcome.
    visit(Type<StreamPhaseEvent>());
}

}  // namespace

// Fills a fresh registry and returns it, or returns the error of the first payload that could not
// be added. The caller gets a complete registry or none, as a partly filled one is dropped with
// the function's locals.
Result<TypedEventRegistry> register_typed_events() {
    TypedEventRegistry registry;
    // Starts out as success, which lets the first visit go ahead, and then takes the result of
    // each add that runs.
    Result<void> outcome;
    // The visitor is passed on as a const reference, but it captures the registry and the outcome
    // by reference, so it can still change both.
    for_each_typed_event([&]<typename Payload>(Type<Payload>) {
        // Skips the rest after a failure, so that a later success cannot overwrite the error. If
        // adding StreamTextEvent fails, StreamPhaseEvent is not tried and the error of
        // StreamTextEvent is what comes back.
        if (outcome) outcome = registry.add<Payload>();
    });
    // Has to stand before the return below, which would otherwise hand out a registry that lacks
    // payloads without telling the caller.
    RETURN_IF_ERROR(outcome);
    return registry;
}

// Returns the spellers of the payload types. The event names serve for the sorting and are not
// part of the answer, so a caller that needs one has to derive it from the type's description
// again. This needs no registry and cannot report an error, so it works whether or not the events
// have been registered.
std::span<const TypeSpeller> typed_event_payloads() {
    // In the order of the events' names, which is how the pages' bindings list them.
    static const std::vector<TypeSpeller> payloads = [] {
        // A speller does not tell which event it belongs to, so name and speller travel as a pair
        // until the order is settled.
        std::vector<std::pair<std::string, TypeSpeller>> named;
        for_each_typed_event([&]<typename Payload>(Type<Payload>) {
            // The sort key comes from the name in the payload's description, so renaming a
            // description can move the payload in the list. The instantiation of spell keeps hold
            // of the type once the lambda's template parameter is gone.
            named.emplace_back(typed_event_name(kDescription<Payload>.name), &TypeCatalog::spell<Payload>);
        });
        // The empty braces choose the default ascending order, and the projection compares the
        // names alone, so the spellers need not be comparable. If the event names follow the type
        // names, the visiting order HistoryUpdatePayload, StreamTextEvent, StreamPhaseEvent
        // becomes HistoryUpdatePayload, StreamPhaseEvent, StreamTextEvent, as P sorts before T.
        std::ranges::sort(named, {}, &std::pair<std::string, TypeSpeller>::first);
        std::vector<TypeSpeller> spellers;
        // Copies the spellers out in sorted order and leaves the names behind. A span needs its
        // elements side by side in memory, so it could not view the spellers inside the pairs.
        for (const auto& [name, speller] : named) spellers.push_back(speller);
        // The lambda is called on the spot and its result becomes the static vector. That vector
        // is const, so nothing can make it reallocate under a span handed out earlier.
        return spellers;
    }();
    return payloads;
}

}  // namespace quenlix
