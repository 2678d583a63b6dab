#pragma once

#include <functional>
#include <string>

#include "base/json.h"
#include "base/result.h"

namespace quenlix {

/// One call from a page.
struct CommandCall {
    std::string name;
    /// As the page sent them; normally an object.
    Json arguments;
    /// The label of the calling window.
    std::string window;
    /// Settles the page's promise. To be called exactly once, from any thread.
    std::function<void(Result<Json>)> respond;
};

/// Called on the main thread. Returns false, without responding, for a name that it does not know.
using CommandHandler = std::function<bool(CommandCall)>;

}  // namespace quenlix
