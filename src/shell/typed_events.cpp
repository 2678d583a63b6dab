#include "shell/typed_events.h"

#include "base/text.h"

namespace quenlix {

std::string typed_event_name(std::string_view type_name) {
    std::string name;
    for (const char letter : type_name) {
        if (letter >= 'A' && letter <= 'Z' && !name.empty()) name += '-';
        name += letter;
    }
    return to_ascii_lower(name);
}

}  // namespace quenlix
