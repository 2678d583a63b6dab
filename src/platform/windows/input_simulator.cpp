#include "platform/input_simulator.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/platform/windows/wide_text.h"
#include "base/text.h"
#include "lumbo_keys/own_input.h"
#include "platform/windows/win32.h"

namespace quenlix::platform {
namespace {

WORD virtual_key_of(SimulatedKey key) {
    switch (key) {
        case SimulatedKey::Control: return VK_LCONTROL;
        case SimulatedKey::Shift: return VK_LSHIFT;
        case SimulatedKey::Meta: return VK_LWIN;
        case SimulatedKey::Return: return VK_RETURN;
        case SimulatedKey::Tab: return VK_TAB;
        case SimulatedKey::Insert: return VK_INSERT;
        case SimulatedKey::V: break;
    }
    return 'V';
}

INPUT key_input(WORD virtual_key, WORD scan_code, DWORD flags) {
    // The shortcut hook must neither take our paste's Ctrl for the user's nor see a hotkey in it.
    return {.type = INPUT_KEYBOARD,
            .ki = {.wVk = virtual_key, .wScan = scan_code, .dwFlags = flags, .dwExtraInfo = lumbo_keys::kOwnInputTag}};
}

Result<void> send(std::vector<INPUT> inputs) {
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size()) return {};
    return system_failure();
}

Result<void> send_key(SimulatedKey key, DWORD flags) {
    // Otherwise Insert is the keypad's 0, around which Windows lifts Shift while Num Lock is on.
    if (key == SimulatedKey::Insert || key == SimulatedKey::Meta) flags |= KEYEVENTF_EXTENDEDKEY;
    // Remote desktops and virtual machines pass on only the scan code.
    const HKL layout = GetKeyboardLayout(GetWindowThreadProcessId(GetForegroundWindow(), nullptr));
    const WORD virtual_key = virtual_key_of(key);
    const auto scan_code = static_cast<WORD>(MapVirtualKeyExW(virtual_key, MAPVK_VK_TO_VSC, layout));
    return send({key_input(virtual_key, scan_code, flags)});
}

class SendInputSimulator final : public InputSimulator {
public:
    Result<void> press(SimulatedKey key) override { return send_key(key, 0); }
    Result<void> release(SimulatedKey key) override { return send_key(key, KEYEVENTF_KEYUP); }

    // In one call, so that nothing the user types gets in between.
    Result<void> type(std::u32string_view characters) override {
        std::vector<INPUT> inputs;
        for (const wchar_t unit : to_wide(to_utf8(characters))) {
            inputs.push_back(key_input(0, unit, KEYEVENTF_UNICODE));
            inputs.push_back(key_input(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
        }
        return send(std::move(inputs));
    }

    bool is_key_held() override {
        return std::ranges::any_of(std::array{VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN},
                                   [](int key) { return GetAsyncKeyState(key) < 0; });
    }

    std::optional<Point> pointer_position() override {
        POINT point;
        if (!GetCursorPos(&point)) return std::nullopt;
        return Point{point.x, point.y};
    }
};

}  // namespace

Result<std::unique_ptr<InputSimulator>> create_input_simulator() {
    return std::make_unique<SendInputSimulator>();
}

}  // namespace quenlix::platform
