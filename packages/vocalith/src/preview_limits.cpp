#include "preview_limits.h"

#include "logging.h"

namespace vocalith {

void PreviewLimits::apply_to(whisper_full_params& tuning) {
    tuning.abort_callback = should_stop;
    tuning.abort_callback_user_data = this;
}

bool PreviewLimits::should_stop(void* self) {
    const bool stops = static_cast<const PreviewLimits*>(self)->stopped_;
    if (stops) drop_next_error_line();
    return stops;
}

}  // namespace vocalith
