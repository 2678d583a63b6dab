#include "session.h"

#include <algorithm>
#include <cmath>

#include "base/scope_exit.h"
#include "base/text.h"
#include "logging.h"
#include "preview_limits.h"

namespace vocalith {
namespace {

using namespace std::chrono_literals;

/// The encoder's positions for a preview: the audio and a second beyond it, not the whole 30 s window that a run
/// encodes, since a preview under way when the key is released holds up the final pass.
int preview_context(AudioTime audio) {
    constexpr int kPositionsPerSecond = 50;
    constexpr int kWindowPositions = 1500;
    const auto seconds = std::chrono::duration<double>(audio + 1s).count();
    return std::min(kWindowPositions, static_cast<int>(std::ceil(seconds * kPositionsPerSecond)));
}

/// Asked by whisper.cpp inside its graphs, on the thread that decodes.
bool is_aborted(void* flag) {
    const bool aborts = *static_cast<const std::atomic<bool>*>(flag);
    // whisper.cpp reports the stop as a failure to encode or to decode.
    if (aborts) drop_next_error_line();
    return aborts;
}

auto aborted() {
    return fail(VOCALITH_ABORTED, "the stream was aborted");
}

}  // namespace

Outcome<void> Session::run(std::span<const float> samples, const vocalith_run_params& params) {
    if (stream_) return fail(VOCALITH_INVALID_STATE, "the session is streaming");
    result_ = {};
    ASSIGN_OR_RETURN(const Request request, Request::from(params, model_));
    ASSIGN_OR_RETURN(Transcript transcript, decoder_.decode(samples, request));
    store_result(std::move(transcript), AudioTime(samples.size()));
    return {};
}

Outcome<void> Session::begin_stream(const vocalith_run_params& params) {
    if (stream_) return fail(VOCALITH_INVALID_STATE, "the session is already streaming");
    if (!model_.can_stream()) return fail(VOCALITH_NOT_IMPLEMENTED, "the model is too large to stream");
    ASSIGN_OR_RETURN(const Request request, Request::from(params, model_));

    result_ = {};
    live_text_ = {};
    previews_stopped_ = false;
    stream_aborted_ = false;
    const auto decode = [this, request](const Stream::Pass& pass) {
        Request adapted = request;
        if (adapted.language.empty()) adapted.language = pass.language;
        // The live text is read without word times, which each pass would pay for.
        adapted.tuning.token_timestamps = false;
        if (pass.reach != Stream::Reach::Preview) {
            adapted.tuning.abort_callback = is_aborted;
            adapted.tuning.abort_callback_user_data = &stream_aborted_;
            return decoder_.decode(pass.samples, adapted, {pass.start, pass.reach == Stream::Reach::Window});
        }
        // Retrying a doubtful pass costs several times as much, and the next pass is a retry anyway.
        adapted.tuning.temperature_inc = 0;
        adapted.tuning.audio_ctx = preview_context(AudioTime(pass.samples.size()));
        // One window, which does not go on where its text ends early.
        adapted.tuning.single_segment = true;
        PreviewLimits limits(model_, AudioTime(pass.samples.size()), previews_stopped_);
        limits.apply_to(adapted.tuning);
        return preview_decoder_.decode(pass.samples, adapted);
    };
    stream_.emplace(decode, previews_stopped_);
    return {};
}

Outcome<void> Session::feed_stream(std::span<const float> samples, vocalith_stream_update& update) {
    if (!stream_) return fail(VOCALITH_INVALID_STATE, "the session is not streaming");
    if (stream_aborted_) return aborted();
    const auto fed = stream_->feed(samples);
    // A pass that the abort cut short failed for that reason alone.
    if (!fed && stream_aborted_) return aborted();
    RETURN_IF_ERROR(fed);
    // No preview runs again: their memory goes back now, while the caller waits for the last samples, rather than
    // at the finalize, which the user waits for.
    if (previews_stopped_) preview_decoder_.release();
    publish(*stream_, update);
    return {};
}

Outcome<void> Session::finalize_stream(vocalith_stream_update& update) {
    if (!stream_) return fail(VOCALITH_INVALID_STATE, "the session is not streaming");
    const quenlix::ScopeExit end_stream([this] {
        stream_.reset();
        preview_decoder_.release();
    });
    if (stream_aborted_) return aborted();
    const auto finalized = stream_->finalize();
    if (!finalized && stream_aborted_) return aborted();
    RETURN_IF_ERROR(finalized);
    publish(*stream_, update);

    Transcript transcript = stream_->final_transcript();
    transcript.language = stream_->detected_language();
    transcript.compute_time = stream_->compute_time();
    store_result(std::move(transcript), stream_->committed_audio());
    return {};
}

void Session::reset_stream() {
    stream_.reset();
    live_text_ = {};
    preview_decoder_.release();
}

void Session::publish(const Stream& stream, vocalith_stream_update& update) {
    update.committed_changed = stream.committed().size() != live_text_.committed.size();
    update.tentative_changed = stream.tentative() != live_text_.tentative;
    if (update.committed_changed || update.tentative_changed) {
        live_text_ = {stream.committed() + stream.tentative(), stream.committed(), stream.tentative(),
                      live_text_.revision + 1};
    }
    update.revision = live_text_.revision;
    update.input_received_ms = to_milliseconds(stream.committed_audio() + stream.buffered_audio());
    update.committed_audio_ms = to_milliseconds(stream.committed_audio());
    update.buffered_ms = to_milliseconds(stream.buffered_audio());
}

void Session::store_result(Transcript transcript, AudioTime audio) {
    std::string text;
    for (const Segment& segment : transcript.segments) text += segment.text;
    result_ = {std::move(transcript), text, std::string(quenlix::trim(text)), audio};
}

}  // namespace vocalith
