#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quenlix::platform {

/// The claim to be the user's one interactive instance. It ends with this object or with the process.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;

    /// Begins to deliver, on any thread, the messages of later launches, those that are already waiting included.
    virtual void listen(std::function<void(std::string message)> on_message) = 0;
};

/// Null when another instance holds the claim; `message` has then been handed to it.
Result<std::unique_ptr<SingleInstance>> claim_single_instance(std::string_view message);

}  // namespace quenlix::platform
