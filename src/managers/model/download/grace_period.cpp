/*
 * Starts a timer when the cancel token is stopped, and stops the token from over() when that timer
 * runs out.
 */
#include "managers/model/download/grace_period.h"

#include "managers/model/model_log.h"

namespace quenlix {

// A token that is already stopped runs the callback inside this constructor, so on_cancel_ must be
// initialized after the timer that it starts.
GracePeriod::GracePeriod(const Clock& clock, const std::stop_token& cancel, std::string model_id)
    : timer_(clock), on_cancel_(cancel, [this, model_id = std::move(model_id)] {
          timer_.start(kCancelGrace, [this, model_id] {
              over_.request_stop();
              kModelLog.info("Abandoning the cancelled download of {}: it did not end within {}s", model_id,
                             std::chrono::duration_cast<std::chrono::seconds>(kCancelGrace).count());
          });
      }) {}

}  // namespace quenlix
