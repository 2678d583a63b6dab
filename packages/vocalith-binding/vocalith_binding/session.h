#pragma once

#include <memory>
#include <span>

#include "vocalith_binding/model.h"
#include "vocalith_binding/run_params.h"
#include "vocalith_binding/run_result.h"

namespace vocalith_binding {

/// Working memory for runs and streams on a model, which it keeps alive. Serves one caller at a time.
class NativeSession {
public:
    static BindingResult<NativeSession> create(std::shared_ptr<NativeModel> model);

    NativeSession(NativeSession&&) = default;
    /// Member by member, this would free the old model before its session.
    NativeSession& operator=(NativeSession&&) = delete;

    const NativeModel& model() const { return *model_; }

    /// Transcribes a whole recording of 16 kHz mono samples. Refused while the model streams.
    BindingResult<RunResult> run(std::span<const float> samples, const RunParams& params);

    /// The result of the last run or finalized stream.
    RunResult read_result() const { return RunResult::read(handle_.get()); }

private:
    friend class NativeStream;

    NativeSession(std::shared_ptr<NativeModel> model, vocalith_session* handle)
        : model_(std::move(model)), handle_(handle) {}

    std::shared_ptr<NativeModel> model_;
    quenlix::Handle<vocalith_session, vocalith_session_free> handle_;
};

}  // namespace vocalith_binding
