#include "platform/input_simulator.h"

#include <algorithm>
#include <array>

#include "base/scope_exit.h"
#include "lumbo_keys/own_input.h"
#include "platform/linux/x11/keyboard_layout.h"
#include "platform/linux/x11/ping.h"

// Last, because of its macros.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace quenlix::platform {
namespace {

using x11::KeyboardLayout;
using x11::Keycode;
using x11::Keystroke;

struct KeyIdentity {
    KeySym symbol;
    /// Where a PC keyboard has it, for a layout without the symbol.
    Keycode usual_code;
};

KeyIdentity identity_of(SimulatedKey key) {
    switch (key) {
        case SimulatedKey::Control: return {XK_Control_L, 37};
        case SimulatedKey::Shift: return {XK_Shift_L, 50};
        case SimulatedKey::Meta: return {XK_Super_L, 133};
        case SimulatedKey::Return: return {XK_Return, 36};
        case SimulatedKey::Tab: return {XK_Tab, 23};
        case SimulatedKey::V: return {XK_v, 55};
        case SimulatedKey::Insert: break;
    }
    return {XK_Insert, 118};
}

Keycode code_of(SimulatedKey key, const KeyboardLayout& layout) {
    const auto [symbol, usual_code] = identity_of(key);
    return layout.find(symbol).value_or(Keystroke{usual_code}).code;
}

KeySym symbol_of(char32_t character) {
    constexpr KeySym kUnicodeSymbols = 0x01000000;
    return character <= 0xFF ? character : kUnicodeSymbols | character;
}

/// As much of a text as can be typed with one assignment of the spare key codes.
struct Batch {
    std::vector<Keystroke> keystrokes;
    std::map<KeySym, Keycode> borrowed;
};

Batch plan_batch(std::u32string_view characters, const KeyboardLayout& layout) {
    Batch batch;
    for (const char32_t character : characters) {
        const KeySym symbol = symbol_of(character);
        if (const auto keystroke = layout.find(symbol)) {
            batch.keystrokes.push_back(*keystroke);
            continue;
        }
        if (!batch.borrowed.contains(symbol)) {
            if (batch.borrowed.size() == layout.spare_codes().size()) break;
            batch.borrowed.emplace(symbol, layout.spare_codes()[batch.borrowed.size()]);
        }
        batch.keystrokes.push_back({batch.borrowed.at(symbol)});
    }
    return batch;
}

class XTestSimulator final : public InputSimulator {
public:
    using DisplayHandle = Handle<Display, XCloseDisplay>;

    XTestSimulator(DisplayHandle display, x11::Connection connection)
        : display_(std::move(display)), connection_(std::move(connection)) {}

    Result<void> press(SimulatedKey key) override { return send(key, True); }
    Result<void> release(SimulatedKey key) override { return send(key, False); }

    Result<void> type(std::u32string_view characters) override {
        ASSIGN_OR_RETURN(auto layout, KeyboardLayout::read(display()));
        XkbStateRec state{};
        XkbGetState(display(), XkbUseCoreKbd, &state);
        XkbLockModifiers(display(), XkbUseCoreKbd, LockMask, 0);
        const ScopeExit put_back([&] {
            layout.lend_spare_codes({});
            XkbLockModifiers(display(), XkbUseCoreKbd, LockMask, state.locked_mods & LockMask);
            synchronize();
        });

        while (!characters.empty()) {
            const Batch batch = plan_batch(characters, layout);
            if (batch.keystrokes.empty()) return fail("the keyboard layout has no spare key to type a character with");
            layout.lend_spare_codes(batch.borrowed);
            send_keystrokes(batch.keystrokes, code_of(SimulatedKey::Shift, layout));
            // An application looks a code up when it gets round to the event, not when the key was pressed.
            if (!batch.borrowed.empty()) x11::wait_for_focused_application(connection_);
            characters.remove_prefix(batch.keystrokes.size());
        }
        return {};
    }

    // Any key counts: while that of a shortcut is down, all others go to whoever registered the shortcut.
    bool is_key_held() override {
        std::array<char, 32> held{};
        XQueryKeymap(display(), held.data());
        return std::ranges::any_of(held, [](char bits) { return bits != 0; });
    }

    // The root window spans every monitor, in the pixels that they show.
    std::optional<Point> pointer_position() override {
        ::Window root = 0;
        ::Window child = 0;
        Point point;
        Point inside;
        unsigned int buttons = 0;
        if (!XQueryPointer(display(), DefaultRootWindow(display()), &root, &child, &point.x, &point.y, &inside.x,
                           &inside.y, &buttons)) {
            return std::nullopt;
        }
        return point;
    }

private:
    Display* display() const { return display_.get(); }

    /// Also drops the notices of layout changes, which every client gets.
    void synchronize() { XSync(display(), True); }

    Result<void> send(SimulatedKey key, Bool down) {
        ASSIGN_OR_RETURN(const auto layout, KeyboardLayout::read(display()));
        fake_key(code_of(key, layout), down);
        synchronize();
        return {};
    }

    /// The shortcut hook sees every XTest event alike, and must neither take our paste's Ctrl for the user's nor see
    /// a hotkey in it.
    void fake_key(Keycode code, Bool down) {
        lumbo_keys::announce_own_keystroke(code, down ? lumbo_keys::Motion::Press : lumbo_keys::Motion::Release);
        XTestFakeKeyEvent(display(), code, down, CurrentTime);
    }

    void send_keystrokes(const std::vector<Keystroke>& keystrokes, Keycode shift) {
        for (const auto [code, with_shift] : keystrokes) {
            if (with_shift) fake_key(shift, True);
            fake_key(code, True);
            fake_key(code, False);
            if (with_shift) fake_key(shift, False);
        }
        synchronize();
    }

    DisplayHandle display_;
    x11::Connection connection_;
};

}  // namespace

Result<std::unique_ptr<InputSimulator>> create_input_simulator() {
    ASSIGN_OR_RETURN(auto connection, x11::Connection::open());
    XTestSimulator::DisplayHandle display(XOpenDisplay(nullptr));
    int unused = 0;
    if (!display || !XTestQueryExtension(display.get(), &unused, &unused, &unused, &unused)) {
        return fail("the X server does not accept simulated input");
    }
    return std::make_unique<XTestSimulator>(std::move(display), std::move(connection));
}

}  // namespace quenlix::platform
