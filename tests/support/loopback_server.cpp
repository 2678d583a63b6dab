/*
 * Serves HTTP/1.1 to tests, one request for each connection. The acceptor thread posts accepted
 * sockets to the pool, where serve reads a whole request, records it and lets the handler answer
 * through a Reply. The list of requests is locked because pool threads add to it while a test may
 * read it. The pool's stop token ends waits inside a request or a reply.
 */
#include "support/loopback_server.h"

#include <algorithm>
#include <span>

#include "base/text.h"

namespace quenlix::testing {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

ServedRequest parse_head(std::string_view head) {
    const auto lines = split(head, '\n');
    const auto request_line = split_whitespace(lines[0]);
    ServedRequest request{std::string(request_line.at(0)), std::string(request_line.at(1))};
    for (const std::string_view line : std::span(lines).subspan(1)) {
        const auto colon = line.find(':');
        request.headers.push_back({std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1)))});
    }
    return request;
}

/// None when the client hangs up first.
std::optional<ServedRequest> receive_request(Socket& socket, const std::stop_token& stop) {
    std::string bytes;
    while (!contains(bytes, kEndOfHead)) {
        if (!socket.receive(bytes, stop)) return std::nullopt;
    }
    const std::size_t head_size = bytes.find(kEndOfHead);
    ServedRequest request = parse_head(bytes.substr(0, head_size));
    // The last receive may have brought part of the body along with the head, so reading goes on
    // from there until Content-Length bytes are held.
    request.body = bytes.substr(head_size + kEndOfHead.size());
    const std::size_t body_size = std::stoull(request.header("Content-Length").value_or("0"));
    while (request.body.size() < body_size) {
        if (!socket.receive(request.body, stop)) return std::nullopt;
    }
    return request;
}

}  // namespace

void Reply::send(int status, std::string_view body, platform::HttpHeaders headers) {
    headers.push_back({"Content-Length", std::to_string(body.size())});
    send_head(status, headers);
    if (request_.method != "HEAD") write(body);
}

void Reply::send_file(std::string_view content, platform::HttpHeaders headers) {
    const auto range = request_.header("Range");
    if (!range) return send(200, content, std::move(headers));

    const auto bounds = split(std::string_view(*range).substr(range->find('=') + 1), '-');
    const auto first = parse_integer<std::size_t>(bounds.at(0)).value();
    // Empty content with a range ends here, since first is at least 0, so size() - 1 below cannot
    // wrap.
    if (first >= content.size()) return send(416, "", {{"Content-Range", fmt::format("bytes */{}", content.size())}});
    // Of 10 bytes, "bytes=2-5" sends 4 bytes as "bytes 2-5/10", and "bytes=7-99" is cut to end at
    // 9.
    const auto last = std::min(parse_integer<std::size_t>(bounds.at(1)).value_or(content.size()), content.size() - 1);
    headers.push_back({"Content-Range", fmt::format("bytes {}-{}/{}", first, last, content.size())});
    send(206, content.substr(first, last - first + 1), std::move(headers));
}

void Reply::send_head(int status, const platform::HttpHeaders& headers) {
    std::string head = fmt::format("HTTP/1.1 {} Whatever\r\nConnection: close", status);
    // Each header brings its line break in front, so kEndOfHead both ends the last line and adds
    // the blank one.
    for (const auto& [name, value] : headers) head += fmt::format("\r\n{}: {}", name, value);
    write(head.append(kEndOfHead));
}

void Reply::stall() {
    for (std::string ignored; socket_.receive(ignored, stop_);) ignored.clear();
}

LoopbackServer::LoopbackServer(Handler handler)
    : handler_(std::move(handler)), acceptor_([this](const std::stop_token& stop) {
          // acceptor_ is the last member, so it starts once the listener and the pool exist and is
          // joined before they are destroyed.
          while (const std::shared_ptr socket = listener_.accept(stop)) {
              connections_.post([this, socket] { serve(*socket); });
          }
      }) {}

std::string LoopbackServer::url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", listener_.port(), path);
}

void LoopbackServer::serve(Socket& socket) {
    const auto request = receive_request(socket, connections_.stop_token());
    if (!request) return;
    requests_.lock()->push_back(*request);
    Reply reply(*request, socket, connections_.stop_token());
    handler_(*request, reply);
}

}  // namespace quenlix::testing
