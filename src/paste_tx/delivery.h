#pragma once

namespace quenlix {

/// How a delivery that did not fail ended.
enum class Delivery {
    Done,
    /// The text was on the clipboard for the paste keys, but the application did not read it in time.
    Unread,
    /// The reliable paste has sent the keys and watches for the read in the background, where it logs how it ended.
    Watched,
};

}  // namespace quenlix
