#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/http.h"
#include "support/loopback_server.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

using namespace platform;

bool is_curl_loaded() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("/libcurl.so") != std::string::npos;
}

TEST(Http, ClosesLibcurlAfterTheLastTransferAndOpensItForTheNext) {
    LoopbackServer server([](const auto&, Reply& reply) { reply.send(200, "answer"); });
    const auto send = [&] { return must(send_request({.url = server.url()}, system_clock())); };

    std::optional<HttpResponse> first = send();
    EXPECT_EQ(must(send().read_all()), "answer");
    ASSERT_TRUE(is_curl_loaded()) << "the response that is still held keeps it";
    EXPECT_EQ(must(first->read_all()), "answer");
    first.reset();
    EXPECT_FALSE(is_curl_loaded());

    EXPECT_EQ(must(send().read_all()), "answer");
    EXPECT_FALSE(is_curl_loaded());
}

}  // namespace
}  // namespace quenlix::testing
