/*
 * Reads and sets the mute switch of a sound output through PulseAudio's client library. Each
 * request has a Conversation of its own, whose main loop turns on the caller's thread. connect
 * must yield a context before an operation can start, and finish then turns the loop until the
 * operation is done. One deadline covers the whole conversation.
 */
#include "platform/output_mute.h"

#include "base/clock.h"
#include "platform/linux/pulse_library.h"

namespace quenlix::platform {
namespace {

constexpr const char* kDefaultSink = "@DEFAULT_SINK@";

/// A short conversation with the sound server, given up when the server does not answer in time.
class Conversation {
public:
    explicit Conversation(const PulseLibrary& pulse) : pulse_(pulse) {}

    ~Conversation() {
        if (context_) pulse_.context_disconnect(context_.get());
    }

    /// Null when the server cannot be reached.
    pa_context* connect() {
        // Without the flag, merely asking could start a sound server.
        if (!context_ || pulse_.context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return nullptr;
        while (pulse_.context_get_state(context_.get()) != PA_CONTEXT_READY) {
            if (!iterate()) return nullptr;
        }
        return context_.get();
    }

    // Takes over the caller's reference to the operation. A null one, which libpulse returns when
    // it cannot start the request, is skipped.
    void finish(pa_operation* started) {
        const std::unique_ptr<pa_operation, void (*)(pa_operation*)> operation(started, pulse_.operation_unref);
        while (operation && pulse_.operation_get_state(started) == PA_OPERATION_RUNNING && iterate()) {
        }
    }

private:
    // One turn of the loop; false once time is up, the context has failed or the loop reports an
    // error. The wait is in microseconds: 3 s are 3,000,000, which fits an int.
    bool iterate() {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline_ - system_clock().now());
        return left > 0us && PA_CONTEXT_IS_GOOD(pulse_.context_get_state(context_.get())) &&
               pulse_.mainloop_prepare(loop_.get(), static_cast<int>(left.count())) >= 0 &&
               pulse_.mainloop_poll(loop_.get()) >= 0 && pulse_.mainloop_dispatch(loop_.get()) >= 0;
    }

    const PulseLibrary& pulse_;
    Instant deadline_ = system_clock().now() + 3s;
    // Declared before context_, which is built on this loop's API and must be released before it.
    std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> loop_{pulse_.mainloop_new(), pulse_.mainloop_free};
    std::unique_ptr<pa_context, void (*)(pa_context*)> context_{
        loop_ ? pulse_.context_new(pulse_.mainloop_get_api(loop_.get()), "Quenlix") : nullptr, pulse_.context_unref};
};

class PulseOutputMute final : public OutputMute {
public:
    // Any failure leaves the answer as OutputState's default.
    OutputState default_output() override {
        OutputState state;
        const auto& pulse = pulse_library();
        if (!pulse) return state;
        // libpulse calls this once more at the end of the list with a null sink, which must not
        // overwrite the answer.
        const auto on_sink = [](pa_context*, const pa_sink_info* sink, int /*end_of_list*/, void* answer) {
            if (sink) *static_cast<OutputState*>(answer) = {sink->name, sink->mute != 0};
        };
        Conversation conversation(*pulse);
        if (pa_context* server = conversation.connect()) {
            conversation.finish(pulse->context_get_sink_info_by_name(server, kDefaultSink, on_sink, &state));
        }
        return state;
    }

    void set_system_mute(const std::string& device_id, bool mute) override {
        const auto& pulse = pulse_library();
        if (!pulse) return;
        // An empty identifier stands for the output that is the server's default at the time of
        // the call.
        const char* sink = device_id.empty() ? kDefaultSink : device_id.c_str();
        Conversation conversation(*pulse);
        if (pa_context* server = conversation.connect()) {
            conversation.finish(pulse->context_set_sink_mute_by_name(server, sink, mute, nullptr, nullptr));
        }
    }
};

}  // namespace

std::unique_ptr<OutputMute> create_output_mute() {
    return std::make_unique<PulseOutputMute>();
}

}  // namespace quenlix::platform
