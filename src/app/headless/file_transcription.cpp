#include "app/headless/file_transcription.h"

#include <algorithm>

#include "audio_toolkit/audio/wav.h"
#include "base/json_encode.h"
#include "managers/transcription/transcription_log.h"
#include "managers/transcription/transcription_manager.h"

namespace quenlix {
namespace {

std::int64_t milliseconds_since(Instant start) {
    return transcription::whole_milliseconds(system_clock().now() - start);
}

}  // namespace

std::string TranscriptionReport::text_lines() const {
    const std::int64_t best_ms = std::ranges::min(run_ms);
    const transcription::Speed speed(sample_count, best_ms * 1ms);
    return fmt::format("model={} device={} backend={} audio={:.2f}s load={}ms best={}ms rtf={:.2f}x\ntext: {}\n",
                       model_id, requested_device, bound_backend.value_or("?"), speed.audio_seconds, load_ms, best_ms,
                       speed.real_time_factor, text);
}

std::string TranscriptionReport::json_line() const {
    const std::int64_t best_ms = std::ranges::min(run_ms);
    const transcription::Speed speed(sample_count, best_ms * 1ms);
    const Json report = {
        {"audio_secs", speed.audio_seconds},
        {"best_ms", best_ms},
        {"bound_backend", encode_json(bound_backend)},
        {"load_ms", load_ms},
        {"model", model_id},
        {"requested_device", requested_device},
        {"rtf", speed.real_time_factor},
        {"text", text},
        {"transcribe_ms", run_ms},
    };
    return to_json_text(report) + "\n";
}

Result<Samples> read_recording(const fs::path& path) {
    ASSIGN_OR_RETURN(const WavHeader header, read_wav_header(path).context(fmt::format("cannot open {}", path)));
    const bool is_integer = header.sample_kind == WavSampleKind::Int;
    if (header.sample_rate != kSampleRate || header.channels != 1 || header.bits_per_sample != 16 || !is_integer) {
        return fail("expected 16 kHz mono 16-bit PCM WAV, got {} Hz / {} ch / {}-bit {}", header.sample_rate,
                    header.channels, header.bits_per_sample, is_integer ? "Int" : "Float");
    }
    return read_wav_samples(path).context(fmt::format("failed to read {}", path));
}

Result<TranscriptionReport> transcribe_timed(TranscriptionManager& transcription, std::span<const float> samples,
                                             const std::string& model_id, std::optional<std::uint64_t> device_index,
                                             std::uint64_t runs) {
    TranscriptionReport report{.model_id = model_id,
                               .requested_device = device_index ? fmt::format("index {}", *device_index) : "settings",
                               .sample_count = samples.size()};
    const auto load = [&] { return transcription.load_model(model_id, device_index); };

    const Instant load_start = system_clock().now();
    RETURN_IF_ERROR(load().context(fmt::format("load_model('{}') failed", model_id)));
    report.load_ms = milliseconds_since(load_start);
    report.bound_backend = transcription.bound_backend();

    do {
        // The setting that unloads after each use holds here too.
        if (!transcription.is_model_loaded()) {
            RETURN_IF_ERROR(load().context(fmt::format("reload before run {} failed", report.run_ms.size() + 1)));
        }
        const Instant run_start = system_clock().now();
        ASSIGN_OR_RETURN(report.text, transcription.transcribe(samples).context("transcribe failed"));
        report.run_ms.push_back(milliseconds_since(run_start));
    } while (report.run_ms.size() < runs);
    return report;
}

}  // namespace quenlix
