#include "platform/output_mute.h"

#include <pulse/pulseaudio.h>

#include "base/clock.h"
#include "base/handle.h"

namespace quenlix::platform {
namespace {

constexpr const char* kDefaultSink = "@DEFAULT_SINK@";

/// A short conversation with the sound server, given up when the server does not answer in time.
class Conversation {
public:
    ~Conversation() {
        if (context_) pa_context_disconnect(context_.get());
    }

    /// Null when the server cannot be reached.
    pa_context* connect() {
        if (!context_ || pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return nullptr;
        while (pa_context_get_state(context_.get()) != PA_CONTEXT_READY) {
            if (!iterate()) return nullptr;
        }
        return context_.get();
    }

    void finish(pa_operation* started) {
        const Handle<pa_operation, pa_operation_unref> operation(started);
        while (operation && pa_operation_get_state(started) == PA_OPERATION_RUNNING && iterate()) {
        }
    }

private:
    bool iterate() {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline_ - system_clock().now());
        return left > 0us && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_.get())) &&
               pa_mainloop_prepare(loop_.get(), static_cast<int>(left.count())) >= 0 &&
               pa_mainloop_poll(loop_.get()) >= 0 && pa_mainloop_dispatch(loop_.get()) >= 0;
    }

    Instant deadline_ = system_clock().now() + 3s;
    Handle<pa_mainloop, pa_mainloop_free> loop_{pa_mainloop_new()};
    Handle<pa_context, pa_context_unref> context_{loop_ ? pa_context_new(pa_mainloop_get_api(loop_.get()), "Quenlix")
                                                        : nullptr};
};

class PulseOutputMute final : public OutputMute {
public:
    OutputState default_output() override {
        OutputState state;
        const auto on_sink = [](pa_context*, const pa_sink_info* sink, int /*end_of_list*/, void* answer) {
            if (sink) *static_cast<OutputState*>(answer) = {sink->name, sink->mute != 0};
        };
        Conversation conversation;
        if (pa_context* server = conversation.connect()) {
            conversation.finish(pa_context_get_sink_info_by_name(server, kDefaultSink, on_sink, &state));
        }
        return state;
    }

    void set_system_mute(const std::string& device_id, bool mute) override {
        const char* sink = device_id.empty() ? kDefaultSink : device_id.c_str();
        Conversation conversation;
        if (pa_context* server = conversation.connect()) {
            conversation.finish(pa_context_set_sink_mute_by_name(server, sink, mute, nullptr, nullptr));
        }
    }
};

}  // namespace

std::unique_ptr<OutputMute> create_output_mute() {
    return std::make_unique<PulseOutputMute>();
}

}  // namespace quenlix::platform
