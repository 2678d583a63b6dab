#pragma once

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "base/guarded.h"

namespace quenlix {

/// The application's long-lived objects by type. Safe to call from any thread; nothing is ever removed.
/// Only app/ and commands/ look in here: everything else gets what it uses through its constructor.
class StateRegistry {
public:
    /// Returns the registered object, which is the earlier one if the type was already present.
    template <typename T>
    T& manage(std::shared_ptr<T> object) {
        return *static_cast<T*>(objects_.lock()->try_emplace(typeid(T), std::move(object)).first->second.get());
    }

    template <typename T>
    T& manage(std::unique_ptr<T> object) {
        return manage(std::shared_ptr<T>(std::move(object)));
    }

    template <typename T, typename... Arguments>
    T& emplace(Arguments&&... arguments) {
        return manage(std::make_shared<T>(std::forward<Arguments>(arguments)...));
    }

    template <typename T>
    T* find() const {
        const auto objects = objects_.lock();
        const auto entry = objects->find(typeid(T));
        return entry == objects->end() ? nullptr : static_cast<T*>(entry->second.get());
    }

    /// For what the setup always registers; its absence is a programming error.
    template <typename T>
    T& get() const {
        if (T* object = find<T>()) return *object;
        throw std::logic_error(std::string("state not managed: ") + typeid(T).name());
    }

private:
    Guarded<std::unordered_map<std::type_index, std::shared_ptr<void>>> objects_;
};

}  // namespace quenlix
