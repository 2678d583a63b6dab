#include "app/headless/headless.h"

#include <cstdio>

#include "app/headless/file_transcription.h"
#include "app/headless/listings.h"
#include "base/panic.h"
#include "managers/model/model_manager.h"
#include "managers/transcription/transcription_manager.h"
#include "settings/settings_store.h"
#include "shell/app_paths.h"
#include "shell/events.h"

namespace quenlix {
namespace {

constexpr int kWorkFailed = 1;
constexpr int kBadInput = 2;

/// Bytes as they are: fmt::print would refuse a file name that is not valid UTF-8 on a Windows console.
void print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int fail_with_code(int exit_code, const std::string& message) {
    print(stderr, "error: " + message + "\n");
    return exit_code;
}

int run_cli(const CliArgs& args, SettingsStore& settings, ModelManager& models, TranscriptionManager& transcription) {
    if (args.list_devices) {
        print(stdout, device_listing(list_native_devices()));
        if (!args.transcribe_file) return 0;
    }
    if (args.list_models) {
        const auto all = models.get_available_models();
        print(stdout, args.json ? model_listing_json(all) : model_listing(all));
    }
    if (!args.transcribe_file) return 0;

    const auto samples = read_recording(*args.transcribe_file);
    if (!samples) return fail_with_code(kBadInput, samples.error());
    const std::string model_id = args.model.value_or(settings.get_settings().selected_model);
    if (model_id.empty()) return fail_with_code(kBadInput, "no model selected (pass --model or pick one in the app)");

    const auto report = transcribe_timed(transcription, *samples, model_id, args.device_index, args.repeat.value_or(1));
    if (!report) return fail_with_code(kWorkFailed, report.error());
    print(stdout, args.json ? report->json_line() : report->text_lines());
    return 0;
}

}  // namespace

Result<int> run_headless(StateRegistry& state, const CliArgs& args) {
    auto& settings = state.get<SettingsStore>();
    auto& events = state.get<Events>();
    auto created =
        ModelManager::create(state.get<AppPaths>(), state.get<Distribution>(), settings, events, RunMode::Headless);
    ASSIGN_OR_RETURN(const auto models, std::move(created).context("Failed to initialize model manager"));
    TranscriptionManager transcription(settings, *models, events, system_clock(), [] { return false; });
    init_native_backends();
    log_native_devices();
    apply_accelerator_settings(settings.get_settings());

    int exit_code = 0;
    try {
        exit_code = run_cli(args, settings, *models, transcription);
    } catch (...) {
        exit_code = fail_with_code(kWorkFailed, "headless transcription panicked: " + panic_message());
    }
    transcription.unload_model();
    // A script must not take a result that never arrived for a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return fail_with_code(kWorkFailed, "cannot write to standard output");
    }
    return exit_code;
}

}  // namespace quenlix
