#include "platform/windows/paste_target.h"

namespace quenlix::platform {
namespace {

std::optional<DWORD> process_of(HWND window) {
    DWORD process = 0;
    if (window == nullptr || GetWindowThreadProcessId(window, &process) == 0) return std::nullopt;
    return process;
}

}  // namespace

std::optional<PasteTarget> PasteTarget::take_foreground() {
    const HWND window = GetForegroundWindow();
    const auto process = process_of(window);
    if (!process) return std::nullopt;
    return PasteTarget(window, *process);
}

Reader PasteTarget::identify_reader() const {
    const auto reader = process_of(GetOpenClipboardWindow());
    if (!reader) return Reader::Unknown;
    return *reader == process_ || owns_a_child_window(*reader) ? Reader::FocusedApplication : Reader::OtherApplication;
}

bool PasteTarget::owns_a_child_window(DWORD process) const {
    struct Search {
        DWORD process;
        bool found = false;
    } search{process};
    // Every descendant, not only the window's own children.
    EnumChildWindows(
        window_,
        [](HWND child, LPARAM data) -> BOOL {
            auto& under_way = *reinterpret_cast<Search*>(data);
            under_way.found = process_of(child) == under_way.process;
            return !under_way.found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace quenlix::platform
