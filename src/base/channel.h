#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>

#include "base/clock.h"

namespace quenlix {

/// An unbounded queue between threads. Messages sent before it was closed are still received.
template <typename Message>
class Channel {
public:
    /// Returns false, dropping the message, when the channel is closed.
    bool send(Message message) {
        const std::lock_guard lock(mutex_);
        if (closed_) return false;
        messages_.push_back(std::move(message));
        changed_.notify_one();
        return true;
    }

    void close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

    /// Whether nothing more will ever be received.
    bool is_finished() const {
        const std::lock_guard lock(mutex_);
        return closed_ && messages_.empty();
    }

    /// Waits for a message; none when the channel is finished or a stop is requested.
    std::optional<Message> receive(std::stop_token stop = {}) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, std::move(stop), [this] { return is_ready(); });
        return take();
    }

    /// As `receive`, but also gives up at the deadline.
    std::optional<Message> receive_until(const Clock& clock, Instant deadline, std::stop_token stop = {}) {
        std::unique_lock lock(mutex_);
        clock.wait_until(changed_, lock, deadline, std::move(stop), [this] { return is_ready(); });
        return take();
    }

    std::optional<Message> try_receive() {
        const std::lock_guard lock(mutex_);
        return take();
    }

private:
    bool is_ready() const { return closed_ || !messages_.empty(); }

    std::optional<Message> take() {
        if (messages_.empty()) return std::nullopt;
        std::optional<Message> message(std::move(messages_.front()));
        messages_.pop_front();
        return message;
    }

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Message> messages_;
    bool closed_ = false;
};

}  // namespace quenlix
