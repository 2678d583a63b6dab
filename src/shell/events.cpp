#include "shell/events.h"

#include "base/json.h"

namespace quenlix {

void Events::emit(std::string_view name) {
    emit(name, Json());
}

void Events::emit(std::string_view name, const Json& payload) {
    emit_to({}, name, payload);
}

void Events::emit_to(std::string_view window, std::string_view name, const Json& payload) {
    for (const auto& listener : listeners_.copy()) (*listener)({name, payload, window});
}

void Events::listen(std::string name, Listener listener) {
    listen_to_all([name = std::move(name), listener = std::move(listener)](const Event& event) {
        if (event.name == name) listener(event);
    });
}

void Events::listen_to_all(Listener listener) {
    listeners_.lock()->push_back(std::make_shared<const Listener>(std::move(listener)));
}

}  // namespace quenlix
