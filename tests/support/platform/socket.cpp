/*
 * Wraps TCP sockets for Windows and POSIX behind one interface whose waits can be stopped. accept,
 * receive and send first go through wait_for, which polls in short turns and checks the stop token
 * between them. A stop therefore looks to callers like a peer that has gone.
 */
#include "support/platform/socket.h"

#include <algorithm>
#include <stdexcept>

#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace quenlix::testing {
namespace {

#ifdef _WIN32
constexpr int kSendFlags = 0;
// These give the Winsock functions their POSIX names, so that the code below serves both
// platforms.
const auto poll = WSAPoll;
const auto close = closesocket;

std::intptr_t open_socket() {
    WSADATA details;
    WSAStartup(MAKEWORD(2, 2), &details);
    return socket(AF_INET, SOCK_STREAM, 0);
}
#else
// MSG_DONTWAIT keeps a large send from blocking where no stop would be noticed; MSG_NOSIGNAL turns
// a SIGPIPE into an error result.
constexpr int kSendFlags = MSG_NOSIGNAL | MSG_DONTWAIT;

std::intptr_t open_socket() {
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}
#endif

constexpr std::size_t kPieceBytes = 64 * 1024;
constexpr int kPollMilliseconds = 5;

}  // namespace

Socket Socket::listen_on_loopback() {
    // The port stays 0, so the system picks a free one, which port() asks for.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::intptr_t handle = open_socket();
    if (bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(handle, SOMAXCONN) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    return Socket(handle);
}

Socket::~Socket() {
    close(handle_);
}

int Socket::port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(handle_, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

std::unique_ptr<Socket> Socket::accept(const std::stop_token& stop) {
    return wait_for(POLLIN, stop) ? std::make_unique<Socket>(::accept(handle_, nullptr, nullptr)) : nullptr;
}

bool Socket::receive(std::string& bytes, const std::stop_token& stop) {
    char piece[kPieceBytes];
    // A count of 0 stands for a stop as well as for a peer that closed.
    const auto count = wait_for(POLLIN, stop) ? recv(handle_, piece, sizeof piece, 0) : 0;
    if (count > 0) bytes.append(piece, count);
    return count > 0;
}

bool Socket::send(std::string_view bytes, const std::stop_token& stop) {
    while (!bytes.empty() && wait_for(POLLOUT, stop)) {
        const auto count = ::send(handle_, bytes.data(), std::min(bytes.size(), kPieceBytes), kSendFlags);
        if (count <= 0) break;
        // The system may take less than was offered, so only what it took is dropped; 150000 bytes
        // need at least three turns.
        bytes.remove_prefix(count);
    }
    return bytes.empty();
}

bool Socket::wait_for(short event, const std::stop_token& stop) const {
    pollfd watched{};
    watched.fd = handle_;
    watched.events = event;
    while (!stop.stop_requested()) {
        if (poll(&watched, 1, kPollMilliseconds) > 0) return true;
    }
    return false;
}

}  // namespace quenlix::testing
