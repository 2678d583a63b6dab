#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vocalith_binding/session.h"

namespace vocalith_binding {

struct StreamUpdate {
    std::uint32_t revision = 0;
    std::int64_t input_received_ms = 0;
    std::int64_t committed_audio_ms = 0;
    std::int64_t buffered_ms = 0;
    bool committed_changed = false;
    bool tentative_changed = false;
};

struct StreamText {
    std::string full;
    std::string committed;
    std::string tentative;
};

/// A live transcription on a session, which must outlive it and stay in its place. A model has at most one.
/// Serves one caller at a time. Destruction discards whatever was not finalized.
class NativeStream {
public:
    static BindingResult<NativeStream> begin(NativeSession& session, const RunParams& params);

    NativeStream(NativeStream&& other) noexcept;
    ~NativeStream();

    BindingResult<StreamUpdate> feed(std::span<const float> samples);
    StreamText text() const;

    /// Ends the stream. Its final text is then the session's result.
    BindingResult<StreamUpdate> finalize();

    /// Stops the preview that a feed may be running, and lets the stream run no other, so that the finalize that
    /// follows need not wait for one. Unlike the others, safe to call from another thread while a call runs.
    void stop_previews() const;

    /// Stops the stream altogether, for a text that nobody waits for any more: the call in flight and every later one
    /// fail as aborted. Safe to call from another thread while a call runs, as `stop_previews` is.
    void abort() const;

    /// Ends the stream without a result.
    void reset();

private:
    explicit NativeStream(NativeSession& session) : session_(&session) {}

    /// Needs the model's mutex.
    void give_up_model();

    /// Null once moved from.
    NativeSession* session_;
    /// Whether the model's "a stream is active" still speaks of this stream.
    bool owns_model_ = true;
};

}  // namespace vocalith_binding
