/*
 * Opens PulseAudio's client library at run time and collects its functions in a table of pointers.
 * open_pulse looks up the names in kFunctions, and pulse_library keeps the result for the rest of
 * the process.
 */
#include "platform/linux/pulse_library.h"

#include "base/platform/linux/opened_library.h"

namespace quenlix::platform {
namespace {

// Pairs each member with the name of its symbol. A function added to PulseLibrary needs an entry
// here too, since find_all is given only this list.
constexpr std::tuple kFunctions{
    os::Symbol{&PulseLibrary::mainloop_new, "pa_mainloop_new"},
    os::Symbol{&PulseLibrary::mainloop_get_api, "pa_mainloop_get_api"},
    os::Symbol{&PulseLibrary::mainloop_prepare, "pa_mainloop_prepare"},
    os::Symbol{&PulseLibrary::mainloop_poll, "pa_mainloop_poll"},
    os::Symbol{&PulseLibrary::mainloop_dispatch, "pa_mainloop_dispatch"},
    os::Symbol{&PulseLibrary::mainloop_free, "pa_mainloop_free"},
    os::Symbol{&PulseLibrary::context_new, "pa_context_new"},
    os::Symbol{&PulseLibrary::context_connect, "pa_context_connect"},
    os::Symbol{&PulseLibrary::context_get_state, "pa_context_get_state"},
    os::Symbol{&PulseLibrary::context_get_sink_info_by_name, "pa_context_get_sink_info_by_name"},
    os::Symbol{&PulseLibrary::context_set_sink_mute_by_name, "pa_context_set_sink_mute_by_name"},
    os::Symbol{&PulseLibrary::context_disconnect, "pa_context_disconnect"},
    os::Symbol{&PulseLibrary::context_unref, "pa_context_unref"},
    os::Symbol{&PulseLibrary::operation_get_state, "pa_operation_get_state"},
    os::Symbol{&PulseLibrary::operation_unref, "pa_operation_unref"},
    os::Symbol{&PulseLibrary::stream_get_state, "pa_stream_get_state"},
    os::Symbol{&PulseLibrary::stream_set_state_callback, "pa_stream_set_state_callback"},
    os::Symbol{&PulseLibrary::channel_map_init_extend, "pa_channel_map_init_extend"},
};

Result<PulseLibrary> open_pulse() {
    ASSIGN_OR_RETURN(const auto library, os::OpenedLibrary::open("libpulse.so.0"));
    return library.find_all(kFunctions);
}

}  // namespace

const Result<PulseLibrary>& pulse_library() {
    // The language runs this initialiser once, even when several threads arrive together. A
    // failure is kept as well, so a library installed later is found only after a restart.
    static const Result<PulseLibrary> opened = open_pulse();
    return opened;
}

}  // namespace quenlix::platform
