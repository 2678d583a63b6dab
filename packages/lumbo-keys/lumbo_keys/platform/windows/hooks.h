#pragma once

#include <windows.h>

#include "base/handle.h"
#include "base/result.h"
#include "lumbo_keys/hook_context.h"

namespace lumbo_keys::win32 {

/// The low-level keyboard and mouse hooks. Windows calls them on the thread that installed them, while it waits for
/// messages; that thread can serve only one context.
class Hooks {
public:
    static quenlix::Result<Hooks> install(HookContext& context);

private:
    using Hook = quenlix::Handle<std::remove_pointer_t<HHOOK>, UnhookWindowsHookEx>;

    Hooks() = default;

    Hook keyboard_;
    Hook mouse_;
};

}  // namespace lumbo_keys::win32
