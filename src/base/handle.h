#pragma once

#include <memory>

namespace quenlix {

template <auto release>
struct Releaser {
    template <typename T>
    void operator()(T* object) const {
        release(object);
    }
};

/// Owns an object of a C library: `Handle<sqlite3, sqlite3_close>`.
template <typename T, auto release>
using Handle = std::unique_ptr<T, Releaser<release>>;

}  // namespace quenlix
