#include <cstdlib>

#include "fuzz_input.h"
#include "lumbo_keys/hotkey.h"
#include "platform/shortcut.h"

// Both readers of shortcut texts. Whatever one of them reads, it must read again from its own spelling of it.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = quenlix::fuzz::text_of(data, size);
    if (const auto hotkey = lumbo_keys::parse_hotkey(text)) {
        const auto again = lumbo_keys::parse_hotkey(lumbo_keys::to_string(*hotkey));
        if (!again || *again != *hotkey) std::abort();
    }
    if (const auto shortcut = quenlix::platform::parse_shortcut(text)) {
        const auto again = quenlix::platform::parse_shortcut(quenlix::platform::to_string(*shortcut));
        if (!again || *again != *shortcut) std::abort();
    }
    return 0;
}
