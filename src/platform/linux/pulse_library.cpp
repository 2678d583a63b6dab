#include "platform/linux/pulse_library.h"

#include "base/platform/linux/opened_library.h"

namespace quenlix::platform {
namespace {

Result<PulseLibrary> open_pulse() {
    ASSIGN_OR_RETURN(const auto library, os::OpenedLibrary::open("libpulse.so.0"));
    PulseLibrary pulse{};
    RETURN_IF_ERROR(library.find(pulse.mainloop_new, "pa_mainloop_new"));
    RETURN_IF_ERROR(library.find(pulse.mainloop_get_api, "pa_mainloop_get_api"));
    RETURN_IF_ERROR(library.find(pulse.mainloop_prepare, "pa_mainloop_prepare"));
    RETURN_IF_ERROR(library.find(pulse.mainloop_poll, "pa_mainloop_poll"));
    RETURN_IF_ERROR(library.find(pulse.mainloop_dispatch, "pa_mainloop_dispatch"));
    RETURN_IF_ERROR(library.find(pulse.mainloop_free, "pa_mainloop_free"));
    RETURN_IF_ERROR(library.find(pulse.context_new, "pa_context_new"));
    RETURN_IF_ERROR(library.find(pulse.context_connect, "pa_context_connect"));
    RETURN_IF_ERROR(library.find(pulse.context_get_state, "pa_context_get_state"));
    RETURN_IF_ERROR(library.find(pulse.context_get_sink_info_by_name, "pa_context_get_sink_info_by_name"));
    RETURN_IF_ERROR(library.find(pulse.context_set_sink_mute_by_name, "pa_context_set_sink_mute_by_name"));
    RETURN_IF_ERROR(library.find(pulse.context_disconnect, "pa_context_disconnect"));
    RETURN_IF_ERROR(library.find(pulse.context_unref, "pa_context_unref"));
    RETURN_IF_ERROR(library.find(pulse.operation_get_state, "pa_operation_get_state"));
    RETURN_IF_ERROR(library.find(pulse.operation_unref, "pa_operation_unref"));
    RETURN_IF_ERROR(library.find(pulse.stream_get_state, "pa_stream_get_state"));
    RETURN_IF_ERROR(library.find(pulse.stream_set_state_callback, "pa_stream_set_state_callback"));
    RETURN_IF_ERROR(library.find(pulse.channel_map_init_extend, "pa_channel_map_init_extend"));
    return pulse;
}

}  // namespace

const Result<PulseLibrary>& pulse_library() {
    static const Result<PulseLibrary> opened = open_pulse();
    return opened;
}

}  // namespace quenlix::platform
