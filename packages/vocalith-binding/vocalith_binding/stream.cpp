/*
 * Drives a live transcription through the library on a borrowed session. A stream claims the model
 * by setting its shared active flag in begin, and gives the claim back in finalize or reset. The
 * calls that change the stream hold the model's mutex, while reading text and the two stop signals
 * do not take it. Destruction resets a stream that still has its session.
 */
#include "vocalith_binding/stream.h"

#include "vocalith_binding/marshalling.h"

namespace vocalith_binding {
namespace {

BindingResult<StreamUpdate> read_update(vocalith_status status, const vocalith_stream_update& update,
                                        std::string_view context) {
    // The record is read only after a good status; on failure the caller gets the error alone.
    RETURN_IF_ERROR(check_status(status, context));
    return StreamUpdate{update.revision,    update.input_received_ms,      update.committed_audio_ms,
                        update.buffered_ms, update.committed_changed != 0, update.tentative_changed != 0};
}

}  // namespace

BindingResult<NativeStream> NativeStream::begin(NativeSession& session, const RunParams& params) {
    RunRecords records;
    ASSIGN_OR_RETURN(const auto* const run_params, records.fill(params));
    auto stream_params = new_record(vocalith_stream_params_init);
    stream_params.reserved[0] = stream_params.reserved[1] = 0;

    NativeModel& model = *session.model_;
    // One lock covers the test, the library call and the setting of the flag, so two sessions
    // cannot both claim the model.
    const std::lock_guard lock(model.mutex_);
    if (model.stream_active_) return failure(BindingError::Kind::ModelBusy, "a stream is already active on this model");
    RETURN_IF_ERROR(
        check_status(vocalith_stream_begin(session.handle_.get(), run_params, &stream_params), "stream begin"));
    // Set only after success, since a failed begin leaves no stream object that would clear it.
    model.stream_active_ = true;
    // The temporary is moved into the result and destroyed while the lock is still held. Its
    // session pointer is null by then, so its destructor skips reset, which would lock the same
    // mutex again.
    return NativeStream(session);
}

// The old object keeps a null session, which makes its destructor do nothing. Its other methods
// would dereference that null.
NativeStream::NativeStream(NativeStream&& other) noexcept
    : session_(std::exchange(other.session_, nullptr)), owns_model_(other.owns_model_) {}

NativeStream::~NativeStream() {
    if (session_) reset();
}

BindingResult<StreamUpdate> NativeStream::feed(std::span<const float> samples) {
    ASSIGN_OR_RETURN(const std::int32_t count, c_count(samples.size()));
    auto update = new_record(vocalith_stream_update_init);
    const std::lock_guard lock(session_->model_->mutex_);
    const vocalith_status status = vocalith_stream_feed(session_->handle_.get(), samples.data(), count, &update);
    return read_update(status, update, "stream feed");
}

StreamText NativeStream::text() const {
    auto record = new_record(vocalith_stream_text_init);
    vocalith_stream_get_text(session_->handle_.get(), &record);
    return {copy_text(record.full), copy_text(record.committed), copy_text(record.tentative)};
}

void NativeStream::stop_previews() const {
    // Without the model's mutex, which the feed holds.
    vocalith_stream_stop_previews(session_->handle_.get());
}

void NativeStream::abort() const {
    vocalith_stream_abort(session_->handle_.get());
}

BindingResult<StreamUpdate> NativeStream::finalize() {
    auto update = new_record(vocalith_stream_update_init);
    const std::lock_guard lock(session_->model_->mutex_);
    const vocalith_status status = vocalith_stream_finalize(session_->handle_.get(), &update);
    // The claim ends even when finalize fails, so a bad ending does not leave the model busy.
    give_up_model();
    return read_update(status, update, "stream finalize");
}

void NativeStream::reset() {
    const std::lock_guard lock(session_->model_->mutex_);
    vocalith_stream_reset(session_->handle_.get());
    give_up_model();
}

// Clears the flag at most once per stream. If A is finalized and B then begins on another session,
// the later destruction of A resets A's session but leaves the flag that now speaks of B.
void NativeStream::give_up_model() {
    if (std::exchange(owns_model_, false)) session_->model_->stream_active_ = false;
}

}  // namespace vocalith_binding
