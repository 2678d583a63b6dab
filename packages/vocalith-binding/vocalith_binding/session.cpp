/*
 * Creates sessions on a shared model and runs whole recordings through them, with the model's
 * mutex keeping a run apart from other runs and from stream calls on the same model.
 */
#include "vocalith_binding/session.h"

#include "vocalith_binding/marshalling.h"

namespace vocalith_binding {

BindingResult<NativeSession> NativeSession::create(std::shared_ptr<NativeModel> model) {
    auto params = new_record(vocalith_session_params_init);
    params.reserved_a = 0;
    params.reserved_b = 0;
    vocalith_session* handle = nullptr;
    RETURN_IF_ERROR(check_status(vocalith_session_init(model->handle_.get(), &params, &handle), "session init"));
    // From here the returned object owns both the handle and a share of the model.
    return NativeSession(std::move(model), handle);
}

BindingResult<RunResult> NativeSession::run(std::span<const float> samples, const RunParams& params) {
    RunRecords records;
    ASSIGN_OR_RETURN(const auto* const record, records.fill(params));
    // Arguments are converted before locking, so a refused length never waits for another
    // session's run.
    ASSIGN_OR_RETURN(const std::int32_t count, c_count(samples.size()));

    std::unique_lock lock(model_->mutex_);
    if (model_->stream_active_) {
        return failure(BindingError::Kind::ModelBusy,
                       "a stream is active on this model; finish or drop it before run()");
    }
    const vocalith_status status = vocalith_run(handle_.get(), samples.data(), count, record);
    // The result belongs to the session, not the model, so others may use the model while it is
    // copied.
    lock.unlock();

    auto outcome = check_status(status, "run");
    if (outcome) return read_result();
    if (status == VOCALITH_ABORTED || status == VOCALITH_TRUNCATED) {
        // An aborted or truncated run still fails, but its error carries the text reached so far.
        outcome.error().partial_result = std::make_shared<RunResult>(read_result());
    }
    return quenlix::fail_with(std::move(outcome.error()));
}

}  // namespace vocalith_binding
