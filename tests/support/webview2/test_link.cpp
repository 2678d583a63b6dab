/*
 * Connects the fake to the test over a loopback socket and brings work to the thread that made the
 * link. A job goes into a channel and a message wakes a hidden window, whose procedure runs one
 * job for each message. The receiving thread only splits and parses lines, so requests are
 * answered on the owning thread.
 */
#include "support/webview2/test_link.h"

#include <winsock2.h>

#include "base/environment.h"

namespace quenlix::testing {
namespace {

SOCKET connect_to_test() {
    WSADATA version;
    WSAStartup(MAKEWORD(2, 2), &version);
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_port = htons(std::stoi(get_environment("FAKE_WEBVIEW2_PORT").value_or("0")));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const SOCKET link =
        WSASocketW(AF_INET, SOCK_STREAM, 0, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    connect(link, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    const BOOL on = TRUE;
    setsockopt(link, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof(on));
    return link;
}

}  // namespace

TestLink::TestLink(std::function<Json(const Json&)> answer) : answer_(std::move(answer)), socket_(connect_to_test()) {
    const auto run_job = [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_APP) return std::nullopt;
        (*jobs_.try_receive())();
        return 0;
    };
    window_ = *platform::NativeWindow::create({.class_name = L"FakeWebView2", .parent = HWND_MESSAGE}, run_job);
    // Started last, because a received line is posted through window_.
    receiver_ = std::jthread([this] { receive(); });
}

void TestLink::post(Job job) {
    // The job must be queued before the message is posted, since the window procedure takes one
    // without waiting.
    jobs_.send(std::move(job));
    PostMessageW(window_->handle(), WM_APP, 0, 0);
}

void TestLink::send(const Json& message) const {
    const std::string line = to_json_text(message) + "\n";
    ::send(socket_, line.data(), static_cast<int>(line.size()), 0);
}

void TestLink::receive() {
    std::string pending;
    char buffer[4096];
    for (int size; (size = recv(socket_, buffer, sizeof(buffer), 0)) > 0;) {
        pending.append(buffer, size);
        // A read may end inside a line: after `{"a":1}\n{"b"` one request is posted and `{"b"`
        // waits for the next read.
        for (std::size_t end; (end = pending.find('\n')) != pending.npos; pending.erase(0, end + 1)) {
            post([this, request = *parse_json(pending.substr(0, end))] { send({{"reply", answer_(request)}}); });
        }
    }
}

}  // namespace quenlix::testing
