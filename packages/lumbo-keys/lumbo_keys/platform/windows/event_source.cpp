#include "lumbo_keys/platform/event_source.h"

#include <cstdio>
#include <future>
#include <thread>

#include "lumbo_keys/platform/windows/hooks.h"
#include "lumbo_keys/platform/windows/keymap.h"
#include "lumbo_keys/platform/windows/system_watcher.h"

namespace lumbo_keys {
namespace {

using namespace win32;
using quenlix::Result;

/// Windows silently drops a hook that answers too late, as one may around sleep. The new hooks come before the old go.
void rearm(Hooks& hooks, HookContext& context) {
    if (auto fresh = Hooks::install(context)) {
        hooks = std::move(*fresh);
        std::fputs("lumbo-keys: re-armed hooks after session/power change\n", stderr);
    } else {
        std::fputs("lumbo-keys: failed to re-install hooks after session/power change\n", stderr);
    }
}

void run_hook_thread(const std::stop_token& stop, HookContext& context, std::promise<Result<void>> started) {
    // All of the desktop's input waits for this thread, also while a transcription keeps every core busy.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    auto hooks = Hooks::install(context);
    if (!hooks) return started.set_value(quenlix::fail_with(hooks.error()));

    const SystemWatcher watcher([&](SystemChange change) {
        context.resync_modifiers(held_modifiers());
        if (change == SystemChange::Returned) rearm(*hooks, context);
    });
    const std::stop_callback quit(stop, [thread = GetCurrentThreadId()] { PostThreadMessageW(thread, WM_QUIT, 0, 0); });
    started.set_value({});
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) DispatchMessageW(&message);
}

struct HookThread final : EventSource {
    std::jthread thread;
};

}  // namespace

Result<std::unique_ptr<EventSource>> start_event_source(HookContext& context) {
    std::promise<Result<void>> promise;
    auto started = promise.get_future();
    auto source = std::make_unique<HookThread>();
    source->thread = std::jthread(run_hook_thread, std::ref(context), std::move(promise));
    RETURN_IF_ERROR(started.get());
    return source;
}

}  // namespace lumbo_keys
