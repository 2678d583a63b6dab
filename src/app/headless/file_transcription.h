#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio_toolkit/audio/samples.h"
#include "base/path.h"
#include "base/result.h"

namespace quenlix {

class TranscriptionManager;

/// What --transcribe-file reports. There is at least one run.
struct TranscriptionReport {
    std::string model_id;
    std::string requested_device;
    std::optional<std::string> bound_backend;
    std::size_t sample_count = 0;
    std::int64_t load_ms = 0;
    std::vector<std::int64_t> run_ms;
    /// Of the last run.
    std::string text;

    std::string text_lines() const;
    std::string json_line() const;
};

/// Accepts only the format that the engines work in; nothing is resampled.
Result<Samples> read_recording(const fs::path& path);

/// Loads the model and transcribes the samples `runs` times, and at least once.
Result<TranscriptionReport> transcribe_timed(TranscriptionManager& transcription, std::span<const float> samples,
                                             const std::string& model_id, std::optional<std::uint64_t> device_index,
                                             std::uint64_t runs);

}  // namespace quenlix
