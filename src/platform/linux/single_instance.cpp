/*
 * Makes one process the first for its user and passes the messages of later ones to it.
 * claim_single_instance tries a file lock and, if it is taken, the Unix socket beside it, in turns
 * until one works or time runs out. The winner gets a SocketInstance, which holds the lock for its
 * lifetime and, after listen, receives messages on its own thread.
 */
#include "platform/single_instance.h"

#include <optional>
#include <thread>

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "base/clock.h"
#include "base/file.h"
#include "base/product.h"
#include "platform/linux/descriptor.h"

namespace quenlix::platform {
namespace {

// A message of exactly 1 MiB still passes, because the loop reads once more and finds the end; one
// byte more gives null.
constexpr std::size_t kLongestMessage = 1 << 20;
constexpr timeval kPeerPatience{.tv_sec = 2};
constexpr Duration kClaimPatience = 10s;

Descriptor new_socket() {
    return Descriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

// The path must be shorter than the field, which leaves room for a final zero. The initialiser has
// already put it there, as copy adds none.
Result<sockaddr_un> address_of(const fs::path& path) {
    sockaddr_un address{.sun_family = AF_UNIX};
    if (path.native().size() >= sizeof address.sun_path) return fail("the socket path {} is too long", path);
    path.native().copy(address.sun_path, sizeof address.sun_path);
    return address;
}

// The kernel supplies these credentials, not the peer. Both ends check them: the sender before it
// sends, the listener before it reads.
bool is_same_user(const Descriptor& peer) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(peer.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

/// A message is all that the peer sends before it closes.
std::optional<std::string> read_message(const Descriptor& peer) {
    setsockopt(peer.get(), SOL_SOCKET, SO_RCVTIMEO, &kPeerPatience, sizeof kPeerPatience);
    std::string message;
    char block[4096];
    while (message.size() <= kLongestMessage) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(peer.get(), block, sizeof block));
        if (count < 0) break;
        if (count == 0) return message;
        message.append(block, count);
    }
    return std::nullopt;
}

// Closing the descriptor on return is what ends the message for the reader. MSG_NOSIGNAL turns a
// vanished peer into a plain failure instead of a SIGPIPE.
bool hand_over(const sockaddr_un& address, std::string_view message) {
    const Descriptor peer = new_socket();
    return connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
           is_same_user(peer) && send(peer.get(), message.data(), message.size(), MSG_NOSIGNAL) == std::ssize(message);
}

class SocketInstance final : public SingleInstance {
public:
    // The caller already holds the lock, so the socket file belongs to no running instance. bind
    // would fail if the file were still there.
    static Result<std::unique_ptr<SingleInstance>> open(Descriptor lock, const sockaddr_un& address) {
        unlink(address.sun_path);  // Left by an earlier run.
        Descriptor listener = new_socket();
        if (bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener.get(), SOMAXCONN) != 0) {
            return errno_failure();
        }
        return std::make_unique<SocketInstance>(std::move(lock), std::move(listener));
    }

    SocketInstance(Descriptor lock, Descriptor listener) : lock_(std::move(lock)), listener_(std::move(listener)) {}

    void listen(std::function<void(std::string)> on_message) override {
        thread_ = std::jthread([this, on_message = std::move(on_message)](const std::stop_token& stop) {
            // accept4 blocks without knowing of the stop token. Shutting the socket down makes it
            // fail, and the empty descriptor ends the loop.
            const std::stop_callback wake(stop, [this] { shutdown(listener_.get(), SHUT_RDWR); });
            while (const Descriptor peer = accept_peer()) {
                if (!is_same_user(peer)) continue;
                if (auto message = read_message(peer)) on_message(std::move(*message));
            }
        });
    }

private:
    Descriptor accept_peer() const {
        return Descriptor(TEMP_FAILURE_RETRY(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)));
    }

    Descriptor lock_;
    Descriptor listener_;
    // Last, so that it is destroyed first: its destructor requests the stop and joins while
    // listener_ is still open. lock_ is released after both.
    std::jthread thread_;
};

}  // namespace

// A null pointer as a successful result means that a running instance has been sent the message.
Result<std::unique_ptr<SingleInstance>> claim_single_instance(std::string_view message) {
    const fs::path stem = fs::path(g_get_user_runtime_dir()) / kApplicationIdentifier;
    RETURN_IF_ERROR(create_folders(stem.parent_path()));
    ASSIGN_OR_RETURN(const auto address, address_of(with_suffix(stem, ".socket")));
    // The kernel drops the lock when the descriptor closes, even after a crash, so a leftover file
    // blocks nobody.
    Descriptor lock(::open(with_suffix(stem, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock) return errno_failure();

    // The lock decides who is first. Its holder may not be listening yet, or may be on its way out.
    const Clock& clock = system_clock();
    for (const Instant deadline = clock.now() + kClaimPatience; clock.now() < deadline; clock.sleep_for(20ms)) {
        if (flock(lock.get(), LOCK_EX | LOCK_NB) == 0) return SocketInstance::open(std::move(lock), address);
        if (hand_over(address, message)) return nullptr;
    }
    return fail("another instance is running but does not answer");
}

}  // namespace quenlix::platform
