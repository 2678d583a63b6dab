/*
 * Sets up and tears down miniaudio's context and device, and turns its result codes into errors. A
 * session comes from connect, after which open_device may be called once; two flags record which
 * steps succeeded, so the destructor undoes just those, the device before the context it depends
 * on.
 */
#include "platform/miniaudio/session.h"

namespace quenlix::platform::miniaudio {

Result<void> check(ma_result result) {
    if (result == MA_SUCCESS) return {};
    return fail("{}", result == MA_ACCESS_DENIED ? "Access is denied" : ma_result_description(result));
}

Result<std::unique_ptr<Session>> Session::connect() {
    ma_context_config config = ma_context_config_init();
    config.pulse.pApplicationName = "Quenlix";
    // Allocated before the context is set up, because a device keeps a pointer to its context,
    // which must therefore never move.
    std::unique_ptr<Session> session(new Session);
    RETURN_IF_ERROR(check(ma_context_init(nullptr, 0, &config, &session->context_)).context("No sound system"));
    session->has_context_ = true;
    return session;
}

Session::~Session() {
    if (has_device_) {
        // Only stopping wakes the device's thread when no more buffers come.
        ma_device_stop(&device_);
        ma_device_uninit(&device_);
    }
    if (has_context_) ma_context_uninit(&context_);
}

Result<void> Session::open_device(const ma_device_config& config) {
    RETURN_IF_ERROR(check(ma_device_init(&context_, &config, &device_)));
    has_device_ = true;
    return {};
}

}  // namespace quenlix::platform::miniaudio
