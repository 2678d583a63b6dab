#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

namespace quenlix::testing {

/// A TCP socket. Every wait ends, as if the peer had gone, when a stop is requested.
class Socket {
public:
    static Socket listen_on_loopback();

    explicit Socket(std::intptr_t handle) : handle_(handle) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();

    int port() const;

    std::unique_ptr<Socket> accept(const std::stop_token& stop);

    /// Appends what arrives next. These return false when the peer has gone.
    bool receive(std::string& bytes, const std::stop_token& stop);
    bool send(std::string_view bytes, const std::stop_token& stop);

private:
    bool wait_for(short event, const std::stop_token& stop) const;

    std::intptr_t handle_;
};

}  // namespace quenlix::testing
