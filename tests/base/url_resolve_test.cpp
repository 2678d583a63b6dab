/*
 * Resolves relative and absolute references against one base URL and compares the normalised text,
 * with \"(none)\" marking a refusal.
 */
#include <gtest/gtest.h>

#include "base/url.h"

namespace quenlix::testing {
namespace {

TEST(Url, ResolvesReferences) {
    const auto base = Url::parse("HTTPS://Host.example:443/a/b?q=1#part");
    // The base loses its capitals, its fragment and port 443, the default for https. Climbing
    // above the root stops there, so \"../../c/.\" gives \"/c/\". An escaped slash stays escaped,
    // since decoding it would change the path.
    const std::pair<const char*, const char*> cases[] = {
        {"", "https://host.example/a/b?q=1"},
        {"?r=http://x", "https://host.example/a/b?r=http://x"},
        {"c d/é", "https://host.example/a/c%20d/%C3%A9"},
        {"../../c/.", "https://host.example/c/"},
        {"/c%2Fd", "https://host.example/c%2Fd"},
        {"//[::1]:8080", "https://[::1]:8080/"},
        {"http://me:pw@other.example/", "http://me:pw@other.example/"},
        {"mailto:someone", "(none)"},
        {"http://other.example:port/", "(none)"},
    };
    for (const auto& [reference, expected] : cases) {
        const auto resolved = base->resolve(reference);
        EXPECT_EQ(resolved ? resolved->text() : "(none)", expected) << reference;
    }
}

}  // namespace
}  // namespace quenlix::testing
