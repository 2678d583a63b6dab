#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/windows/clipboard_lock.h"

namespace quenlix::platform {

/// A copy of every format on the clipboard that can be put back after its owner has lost it.
class ClipboardSnapshot {
public:
    static ClipboardSnapshot take(const ClipboardLock& clipboard);

    /// A format that cannot be set is left out.
    Result<void> restore(ClipboardLock& clipboard) &&;

private:
    std::vector<std::pair<UINT, std::string>> formats_;
    Handle<void, DeleteObject> bitmap_;
};

}  // namespace quenlix::platform
