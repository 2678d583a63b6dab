#include "shell/updater/updater.h"

#include <gmock/gmock.h>

#include "shell/updater/version.h"
#include "support/loopback_server.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

using ::testing::HasSubstr;

TEST(Version, OrdersByPrecedence) {
    const char* ascending[] = {"0.9.8",       "v0.10.0",       "1.0.0-2",    "1.0.0-10",
                               "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-beta", "1.0.0+build-5"};
    for (std::size_t index = 1; index < std::size(ascending); ++index) {
        EXPECT_TRUE(must(Version::parse(ascending[index - 1])) < must(Version::parse(ascending[index]))) << index;
    }
    for (const char* text : {"", "1.0", "1.0.x", "1.0.0.0", "1.0.0-"}) EXPECT_FALSE(Version::parse(text)) << text;
}

TEST(Updater, TheFirstEndpointThatAnswersDecides) {
    const LoopbackServer server([](const ServedRequest& request, Reply& reply) {
        const Json package = {{"url", "http://files.test/package"}, {"signature", "c2ln"}};
        const Json platforms = {{"linux-x86_64", package}, {"windows-x86_64-nsis", package}};
        if (request.target == "/newer")
            return reply.send(200, to_json_text({{"version", "99.0.0"}, {"platforms", platforms}}));
        if (request.target == "/older") return reply.send(200, R"({"version": "0.1.0"})");
        if (request.target == "/foreign") return reply.send(200, R"({"version": "99.0.0", "platforms": []})");
        reply.send(request.target == "/none" ? 204 : 200);
    });
    const auto check = [](std::vector<std::string> endpoints) {
        return Updater({.update_endpoints = std::move(endpoints)}, system_clock()).check();
    };
    EXPECT_EQ(error_of(check({})), "Updater does not have any endpoints set.");
    EXPECT_EQ(must(check({kRefusingUrl, server.url("/empty"), server.url("/newer")})).value().version, "99.0.0");
    EXPECT_FALSE(must(check({server.url("/older"), server.url("/newer")})));
    EXPECT_FALSE(must(check({server.url("/none")})));
    EXPECT_THAT(error_of(check({server.url("/empty")})), HasSubstr("Invalid release manifest"));
    EXPECT_THAT(error_of(check({server.url("/foreign")})), HasSubstr("no signed package"));
}

}  // namespace
}  // namespace quenlix::testing
