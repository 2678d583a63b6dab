/*
 * Turns an HTTP client error into a HubError: one of kind Stalled becomes the very error that
 * stall() builds, others keep their message under RequestError.
 */
#include "managers/model/download/hub_error.h"

#include "managers/model/download/ranged_request.h"

namespace quenlix {

HubError::HubError(const platform::HttpError& error) : HubError("RequestError", error.message()) {
    if (error.kind == platform::HttpError::Kind::Stalled) *this = stall();
}

HubError HubError::stall() {
    HubError stalled("", "");
    stalled.text = fmt::format("transfer stalled: no progress for {}s", kStallLimit.count());
    stalled.is_stall = true;
    return stalled;
}

}  // namespace quenlix
