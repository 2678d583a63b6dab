/*
 * Ties a value to its mutex: `lock` hands out an accessor that holds the mutex for as long as it
 * lives.
 */
#pragma once

#include <mutex>
#include <utility>

namespace quenlix {

/// A value that can only be reached while its mutex is held.
template <typename T>
class Guarded {
    template <typename Value>
    class [[nodiscard]] Access {
    public:
        Access(std::mutex& mutex, Value& value) : lock_(mutex), value_(value) {}
        Value& operator*() const { return value_; }
        Value* operator->() const { return &value_; }

    private:
        std::unique_lock<std::mutex> lock_;
        Value& value_;
    };

public:
    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}

    // A thread that still holds an accessor must not call `lock` or `copy` again, since std::mutex
    // is not recursive.
    Access<T> lock() { return {mutex_, value_}; }
    Access<const T> lock() const { return {mutex_, value_}; }
    T copy() const { return *lock(); }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace quenlix
