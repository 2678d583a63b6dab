#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace quenlix {

/// A message that only lone UTF-16 surrogates keep from being JSON, read with U+FFFD in their place; and, if they
/// spoil what a call is made of (its command or an argument), the refusal that answers it.
struct SpoiledMessage {
    Json message;
    std::optional<std::string> refusal;
};

/// A JavaScript string may hold a lone surrogate, which JSON.stringify writes as an escape that JSON readers refuse.
/// None when the text is no JSON even without them.
std::optional<SpoiledMessage> read_spoiled_message(std::string_view text);

}  // namespace quenlix
