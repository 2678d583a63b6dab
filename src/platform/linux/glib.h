#pragma once

#include <string>

#include <glib-object.h>

#include "base/handle.h"
#include "base/result.h"

namespace quenlix::platform {

template <typename T>
using GObjectHandle = Handle<T, g_object_unref>;
using GText = Handle<char, g_free>;

/// Receives the error of a GLib call: `if (!g_call(..., error.out())) return error.failure();`
class GlibError {
public:
    GlibError() = default;
    GlibError(const GlibError&) = delete;
    GlibError& operator=(const GlibError&) = delete;
    ~GlibError() { g_clear_error(&error_); }

    GError** out() { return &error_; }
    bool is(GQuark domain, int code) const { return g_error_matches(error_, domain, code); }
    auto failure() const { return fail("{}", error_ != nullptr ? error_->message : "unknown error"); }

private:
    GError* error_ = nullptr;
};

/// Connects a captureless lambda, whose last parameter receives `data`.
template <typename Handler>
gulong connect_signal(gpointer instance, const char* signal, void* data, Handler handler) {
    return g_signal_connect_data(instance, signal, reinterpret_cast<GCallback>(+handler), data, nullptr,
                                 GConnectFlags{});
}

}  // namespace quenlix::platform
