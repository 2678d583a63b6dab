#pragma once

#include <atomic>
#include <optional>

#include "decoder.h"
#include "stream.h"

namespace vocalith {

/// Runs and streams on one model, and keeps the latest texts for the caller to read.
class Session {
public:
    struct Result {
        Transcript transcript;
        std::string raw_text;
        std::string full_text;
        AudioTime audio{};
    };

    struct LiveText {
        std::string full;
        std::string committed;
        std::string tentative;
        std::uint32_t revision = 0;
    };

    explicit Session(const Model& model) : model_(model), decoder_(model), preview_decoder_(model) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Outcome<void> prepare() { return decoder_.prepare(); }
    Outcome<void> run(std::span<const float> samples, const vocalith_run_params& params);

    Outcome<void> begin_stream(const vocalith_run_params& params);
    Outcome<void> feed_stream(std::span<const float> samples, vocalith_stream_update& update);
    Outcome<void> finalize_stream(vocalith_stream_update& update);
    void reset_stream();
    /// Safe on any thread, also while another call runs: see `Stream`.
    void stop_previews() { previews_stopped_ = true; }
    /// Safe on any thread, also while another call runs. The pass in flight ends early, and fails its call; so do the
    /// stream's later calls.
    void abort_stream() {
        previews_stopped_ = true;
        stream_aborted_ = true;
    }

    const Result& result() const { return result_; }
    const LiveText& live_text() const { return live_text_; }

private:
    void publish(const Stream& stream, vocalith_stream_update& update);
    void store_result(Transcript transcript, AudioTime audio);

    const Model& model_;
    Decoder decoder_;
    /// A stream's previews encode less than a window, which must not reach the state of the passes that count. Its
    /// memory is held only while a stream runs.
    Decoder preview_decoder_;
    std::atomic<bool> previews_stopped_ = false;
    std::atomic<bool> stream_aborted_ = false;
    std::optional<Stream> stream_;
    Result result_;
    LiveText live_text_;
};

template <typename Duration>
std::int64_t to_milliseconds(Duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

}  // namespace vocalith
