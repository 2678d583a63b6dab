#include "platform/http.h"

#include <future>

#include <gmock/gmock.h>

#include "base/crypto.h"
#include "base/text.h"
#include "support/eventually.h"
#include "support/fake_clock.h"
#include "support/loopback_server.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

using namespace platform;
using Kind = HttpError::Kind;

HttpResult<HttpResponse> send(HttpRequest request) {
    return send_request(std::move(request), system_clock());
}

/// How the request, or else the reading of its body, fails.
std::optional<Kind> failure_of(HttpRequest request, const Clock& clock = system_clock(), std::stop_token stop = {}) {
    auto response = send_request(std::move(request), clock, std::move(stop));
    if (!response) return response.error().kind;
    const auto body = response->read_all();
    return body ? std::nullopt : std::optional(body.error().kind);
}

void stall(const ServedRequest& request, Reply& reply) {
    if (request.target == "/body") reply.send_head(200, {{"Content-Length", "10"}});
    reply.stall();
}

/// The server never answers a TLS greeting, so a client stays connecting.
std::string endless_handshake(const LoopbackServer& server) {
    return replace_all(server.url(), "http:", "https:");
}

TEST(Http, CarriesLargeBodiesRangesAndHeads) {
    const std::string content = random_bytes(3'000'000);
    LoopbackServer server([&](const auto&, Reply& reply) { reply.send_file(content, {{"ETag", "\"v1\""}}); });

    auto whole = must(send({.method = HttpMethod::Post, .url = server.url("/a b?x=1#part"), .body = content}));
    EXPECT_EQ(whole.status_text(), "200 OK");
    EXPECT_EQ(whole.version, "HTTP/1.1");
    EXPECT_EQ(whole.header("etag"), "\"v1\"");
    EXPECT_TRUE(must(whole.read_all()) == content);
    EXPECT_TRUE(server.requests()[0].body == content);
    EXPECT_EQ(server.requests()[0].target, "/a%20b?x=1");

    auto part = must(send({.url = server.url(), .headers = {{"Range", "bytes=5-9"}}}));
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(must(part.read_all()), content.substr(5, 5));

    auto head = must(send({.method = HttpMethod::Head, .url = server.url()}));
    EXPECT_EQ(head.content_length(), content.size());
    EXPECT_EQ(must(head.read_all()), "");

    EXPECT_FALSE(must(send({.url = server.url()})).read_all(1000));
}

TEST(Http, SkipsInterimResponsesAndJoinsChunks) {
    LoopbackServer server([](const auto&, Reply& reply) {
        reply.write("HTTP/1.1 103 Early Hints\r\nLink: x\r\n\r\n");
        reply.send_head(200, {{"Transfer-Encoding", "chunked"}});
        reply.write("2\r\nab\r\n1\r\nc\r\n0\r\n\r\n");
    });
    auto response = must(send({.url = server.url()}));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.header("Link"), std::nullopt);
    EXPECT_EQ(must(response.read_all()), "abc");
}

TEST(Http, CredentialsFollowRedirectsOnlyWithinTheirOrigin) {
    LoopbackServer other([](const auto&, Reply& reply) { reply.send(200, "there"); });
    LoopbackServer first([&](const ServedRequest& request, Reply& reply) {
        if (request.target == "/a/start") return reply.send(307, "", {{"Location", "../next"}});
        reply.send(302, "", {{"Location", other.url("/end")}});
    });
    HttpRequest request{.method = HttpMethod::Post,
                        .url = replace_all(first.url("/a/start"), "//", "//me:p%40ss@"),
                        .headers = {{"Range", "bytes=1-"}},
                        .credentials = {{"x-api-key", "secret"}},
                        .body = "text"};

    EXPECT_EQ(must(send(request)).url(), other.url("/end"));
    const ServedRequest at_home = first.requests().at(1);
    EXPECT_EQ(at_home.target, "/next");
    EXPECT_EQ(at_home.body, "text");
    EXPECT_EQ(at_home.header("x-api-key"), "secret");
    EXPECT_EQ(at_home.header("Authorization"), "Basic " + base64_encode("me:p@ss"));
    const ServedRequest abroad = other.requests().at(0);
    EXPECT_EQ(abroad.method, "GET");
    EXPECT_EQ(abroad.header("Range"), "bytes=1-");
    EXPECT_EQ(abroad.header("x-api-key"), std::nullopt);
    EXPECT_EQ(abroad.header("Authorization"), std::nullopt);

    request.redirects = Redirects::Return;
    EXPECT_EQ(must(send(request)).redirect_target(), first.url("/next"));
}

TEST(Http, TellsFailuresApart) {
    LoopbackServer server([](const ServedRequest& request, Reply& reply) {
        if (request.target == "/loop") reply.send(302, "", {{"Location", "/loop"}});
        if (request.target == "/file") reply.send(302, "", {{"Location", "file://host/etc/passwd"}});
        if (request.target == "/garbage") reply.write("no protocol at all\r\n\r\n");
        if (request.target == "/short") reply.write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
    });
    EXPECT_EQ(failure_of({.url = "not a url"}), Kind::InvalidRequest);
    EXPECT_EQ(failure_of({.url = "file://host/etc/passwd"}), Kind::InvalidRequest);
    EXPECT_EQ(failure_of({.url = server.url(), .headers = {{"A", "b\r\nC: d"}}}), Kind::InvalidRequest);
    EXPECT_EQ(failure_of({.url = kRefusingUrl}), Kind::Connect);
    EXPECT_EQ(failure_of({.url = endless_handshake(server), .connect_timeout = 50ms}), Kind::ConnectTimeout);
    EXPECT_EQ(failure_of({.url = server.url("/hang-up")}), Kind::Request);
    EXPECT_EQ(failure_of({.url = server.url("/garbage")}), Kind::Request);
    EXPECT_EQ(failure_of({.url = server.url("/loop")}), Kind::Redirect);
    EXPECT_EQ(failure_of({.url = server.url("/file")}), Kind::Redirect);
    EXPECT_EQ(failure_of({.url = server.url("/short")}), Kind::Body);

    EXPECT_EQ(send({.url = "https://cloud.INVALID:8443/v1"}).error().cause, "no such host exists");
    EXPECT_THAT(send({.url = "http://me:secret@127.0.0.1:1/x?key=secret"}).error().message(),
                ::testing::StartsWith("error sending request for url (http://127.0.0.1:1/x): "));
}

TEST(Http, StopOrStallEndsEveryWait) {
    LoopbackServer server(stall);
    // One request at a time: under load, Wine's TLS layer can fail one of two handshakes begun together.
    for (const std::string& url : {endless_handshake(server), server.url("/head"), server.url("/body")}) {
        SCOPED_TRACE(url);
        FakeClock clock;
        std::stop_source stop;
        auto stopped = std::async([&] { return failure_of({.url = url}, clock, stop.get_token()); });
        EXPECT_EQ(stopped.wait_for(100ms), std::future_status::timeout);
        stop.request_stop();
        EXPECT_EQ(stopped.get(), Kind::Cancelled);

        auto stalled = std::async([&] { return failure_of({.url = url, .stall_timeout = 60s}, clock); });
        EXPECT_EQ(stalled.wait_for(100ms), std::future_status::timeout);
        EXPECT_TRUE(eventually([&] {
            clock.advance(60s);
            return stalled.wait_for(0s) == std::future_status::ready;
        }));
        EXPECT_EQ(stalled.get(), Kind::Stalled);
    }
}

}  // namespace
}  // namespace quenlix::testing
