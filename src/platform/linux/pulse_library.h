#pragma once

#include <pulse/pulseaudio.h>

#include "base/result.h"

namespace quenlix::platform {

/// The functions of the sound server's client library that the program calls itself, beside miniaudio's own.
struct PulseLibrary {
    decltype(&pa_mainloop_new) mainloop_new;
    decltype(&pa_mainloop_get_api) mainloop_get_api;
    decltype(&pa_mainloop_prepare) mainloop_prepare;
    decltype(&pa_mainloop_poll) mainloop_poll;
    decltype(&pa_mainloop_dispatch) mainloop_dispatch;
    decltype(&pa_mainloop_free) mainloop_free;
    decltype(&pa_context_new) context_new;
    decltype(&pa_context_connect) context_connect;
    decltype(&pa_context_get_state) context_get_state;
    decltype(&pa_context_get_sink_info_by_name) context_get_sink_info_by_name;
    decltype(&pa_context_set_sink_mute_by_name) context_set_sink_mute_by_name;
    decltype(&pa_context_disconnect) context_disconnect;
    decltype(&pa_context_unref) context_unref;
    decltype(&pa_operation_get_state) operation_get_state;
    decltype(&pa_operation_unref) operation_unref;
    decltype(&pa_stream_get_state) stream_get_state;
    decltype(&pa_stream_set_state_callback) stream_set_state_callback;
    decltype(&pa_channel_map_init_extend) channel_map_init_extend;
};

/// The client library, opened by the first call. Every call gives the first one's answer.
const Result<PulseLibrary>& pulse_library();

}  // namespace quenlix::platform
