#pragma once

#include <cerrno>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "base/result.h"

namespace quenlix::platform {

/// Owns a file descriptor; a negative one is none.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor() {
        if (number_ >= 0) close(number_);
    }

    int get() const { return number_; }
    explicit operator bool() const { return number_ >= 0; }

private:
    int number_;
};

/// The failure that errno tells of.
inline auto errno_failure() {
    return fail_with(std::generic_category().message(errno));
}

}  // namespace quenlix::platform
