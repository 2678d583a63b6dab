#include "managers/model/download/hub_error.h"

#include "managers/model/download/ranged_request.h"

namespace quenlix {

HubError::HubError(const platform::HttpError& error) : HubError("RequestError", error.message()) {
    is_stall = error.kind == platform::HttpError::Kind::Stalled;
    if (is_stall) text = fmt::format("transfer stalled: no progress for {}s", kStallLimit.count());
}

}  // namespace quenlix
