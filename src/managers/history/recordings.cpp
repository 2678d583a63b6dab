// The part of HistoryManager that keeps the recordings folder.

#include "audio_toolkit/audio/wav.h"
#include "base/file.h"
#include "base/scope_exit.h"
#include "managers/history/history_log.h"
#include "managers/history/history_manager.h"

namespace quenlix {
namespace {

constexpr const Logger& kLog = kHistoryLog;

Result<void> verify_wav_file(const fs::path& path, std::size_t expected_samples) {
    ASSIGN_OR_RETURN(const WavHeader header, read_wav_header(path));
    if (header.sample_count == expected_samples) return {};
    return fail("WAV sample count mismatch: expected {}, got {}", expected_samples, header.sample_count);
}

}  // namespace

Result<fs::path> HistoryManager::get_audio_file_path(std::string_view file_name) const {
    if (!is_plain_file_name(file_name)) return fail("Invalid file path");
    return recordings_dir_ / path_from_utf8(file_name);
}

Result<std::string> HistoryManager::save_recording(std::span<const float> samples) {
    constexpr std::string_view kSaveFailed = "Failed to save WAV file";
    ASSIGN_OR_RETURN(std::string file_name, claim_recording_name().context(kSaveFailed));
    // A recording without an entry would stay for ever: no page shows it, and no retention reaches it.
    ScopeExit remove_unfinished([&] { discard_recording(file_name); });
    const fs::path path = recordings_dir_ / file_name;
    RETURN_IF_ERROR(save_wav_file(path, samples).context(kSaveFailed));
    RETURN_IF_ERROR(verify_wav_file(path, samples.size()).context("WAV verification failed"));
    remove_unfinished.dismiss();
    return file_name;
}

/// The number is the Unix time, raised past those that are taken: two dictations can end within one second.
Result<std::string> HistoryManager::claim_recording_name() {
    for (std::int64_t number = clock_.unix_seconds();; ++number) {
        std::string file_name = fmt::format("quenlix-{}.wav", number);
        const auto created = File::open(recordings_dir_ / file_name, OpenMode::CreateNew);
        if (created) return file_name;
        if (!path_exists(recordings_dir_ / file_name)) return fail_with(created.error());
    }
}

void HistoryManager::discard_recording(std::string_view file_name) {
    if (const auto removed = remove_recording(file_name); !removed) {
        kLog.error("Failed to delete WAV file {}: {}", file_name, removed.error());
    }
}

Result<bool> HistoryManager::remove_recording(std::string_view file_name) {
    ASSIGN_OR_RETURN(const fs::path path, get_audio_file_path(file_name));
    std::error_code error;
    const bool removed = fs::remove(path, error);
    if (error) return fail_with(error.message());
    return removed;
}

}  // namespace quenlix
