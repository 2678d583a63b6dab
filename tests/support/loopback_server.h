#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/guarded.h"
#include "base/thread_pool.h"
#include "platform/http.h"
#include "support/platform/socket.h"

namespace quenlix::testing {

struct ServedRequest {
    std::string method;
    /// The path and the query.
    std::string target;
    platform::HttpHeaders headers;
    std::string body;

    std::optional<std::string> header(std::string_view name) const { return platform::find_header(headers, name); }
};

/// The server's side of one connection, which closes when the handler returns.
class Reply {
public:
    Reply(const ServedRequest& request, Socket& socket, std::stop_token stop)
        : request_(request), socket_(socket), stop_(std::move(stop)) {}

    /// A whole response with its Content-Length. The answer to HEAD has no body.
    void send(int status, std::string_view body = {}, platform::HttpHeaders headers = {});

    /// As a file server does: 200, or for a Range header 206 or 416.
    void send_file(std::string_view content, platform::HttpHeaders headers = {});

    /// For a server that misbehaves: a head with these headers only, and then any bytes at all.
    void send_head(int status, const platform::HttpHeaders& headers = {});
    /// False when the client has gone.
    bool write(std::string_view bytes) { return socket_.send(bytes, stop_); }

    /// Says nothing until the client hangs up or the server is destroyed.
    void stall();

private:
    const ServedRequest& request_;
    Socket& socket_;
    std::stop_token stop_;
};

/// An HTTP server on a free port of 127.0.0.1. The handler runs on a thread for each request.
///
///     LoopbackServer server([](const ServedRequest&, Reply& reply) { reply.send(200, "hello"); });
class LoopbackServer {
public:
    using Handler = std::function<void(const ServedRequest&, Reply&)>;

    explicit LoopbackServer(Handler handler);

    /// "http://127.0.0.1:<port>" and the path.
    std::string url(std::string_view path = {}) const;

    /// All so far, each listed before its handler runs.
    std::vector<ServedRequest> requests() const { return requests_.copy(); }

private:
    void serve(Socket& socket);

    Handler handler_;
    Guarded<std::vector<ServedRequest>> requests_;
    Socket listener_ = Socket::listen_on_loopback();
    ThreadPool connections_;
    std::jthread acceptor_;
};

/// A loopback address at which connections are refused.
inline constexpr char kRefusingUrl[] = "http://127.0.0.1:1";

}  // namespace quenlix::testing
