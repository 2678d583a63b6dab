#pragma once

#include <string_view>

namespace quenlix {

/// How a delivery that did not fail ended.
enum class Delivery {
    Done,
    /// The text was on the clipboard for the paste keys, but the application did not read it in time.
    Unread,
    /// The text was on the clipboard for the paste keys, and the system may have handed it to the application unseen,
    /// from a copy that it kept for another. Not to be shown as failed: the paste may well have landed.
    Unconfirmed,
    /// The reliable paste has sent the keys and watches for the read in the background, where it logs how it ended.
    Watched,
};

/// What the log says where the application did not read the text, whether the dictation or the reliable paste tells.
inline constexpr std::string_view kUnreadWarning =
    "Text not pasted: the focused application did not read it from the clipboard in time";

/// The same, where the paste may have landed unseen.
inline constexpr std::string_view kUnconfirmedNote =
    "Text pasted as far as can be told: another application read it first, and the system answers the focused one "
    "from that copy without a word";

}  // namespace quenlix
