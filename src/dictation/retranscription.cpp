/*
 * Renews the texts of a stored history entry: it looks the entry up, reads its WAV file,
 * transcribes the samples and runs the post-processor. The entry is written only by the last call,
 * so an earlier failure returns before anything is replaced.
 */
#include "dictation/retranscription.h"

#include "audio_toolkit/audio/wav.h"
#include "managers/history/history_manager.h"
#include "managers/transcription/transcription_manager.h"
#include "post_process/post_processor.h"

namespace quenlix {
namespace {

Result<Samples> read_recording(const HistoryManager& history, const HistoryEntry& entry) {
    ASSIGN_OR_RETURN(const fs::path path, history.get_audio_file_path(entry.file_name));
    return read_wav_samples(path);
}

// The `try` spans the whole function and turns an exception into a failed result, so the caller
// has one error path.
Result<std::string> transcribe(TranscriptionManager& transcription, const Samples& samples) try {
    transcription.initiate_model_load();
    return transcription.transcribe(samples);
} catch (const std::exception& error) {
    return fail("Transcription task panicked: {}", error.what());
}

}  // namespace

Result<void> retranscribe_entry(std::int64_t id, HistoryManager& history, TranscriptionManager& transcription,
                                PostProcessor& post_processor, std::stop_token stop) {
    ASSIGN_OR_RETURN(const auto entry, history.get_entry_by_id(id));
    // The lookup itself worked, but found no such entry.
    if (!entry) return history_entry_not_found(id);

    ASSIGN_OR_RETURN(const Samples samples, read_recording(history, *entry).context("Failed to load audio"));
    if (samples.empty()) return fail("Recording has no audio samples");

    ASSIGN_OR_RETURN(const std::string transcript, transcribe(transcription, samples));
    if (transcript.empty()) return fail("Recording contains no speech");

    // The entry's own flag decides on post-processing, and `std::nullopt` means that no prompt
    // override is given.
    const auto outcome =
        post_processor.post_process_with_llm(transcript, std::nullopt, entry->post_process_requested, std::move(stop));
    if (!outcome) return fail("Post-processing was interrupted");
    return history.update_transcription(id, {transcript, outcome->post_processed_text, outcome->post_process_prompt});
}

}  // namespace quenlix
