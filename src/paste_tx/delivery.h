#pragma once

#include <string_view>

namespace quenlix {

/// How a delivery that did not fail ended.
enum class Delivery {
    Done,
    /// The text was on the clipboard for the paste keys, but the application did not read it in time.
    Unread,
    /// The reliable paste has sent the keys and watches for the read in the background, where it logs how it ended.
    Watched,
};

/// What the log says where the application did not read the text, whether the dictation or the reliable paste tells.
inline constexpr std::string_view kUnreadWarning =
    "Text not pasted: the focused application did not read it from the clipboard in time";

}  // namespace quenlix
