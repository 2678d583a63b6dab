#include "shell/assets.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "support/places.h"

namespace quenlix::testing {
namespace {

using platform::Protocol;
using namespace std::string_view_literals;

// Brotli streams of one uncompressed block each.
constexpr EmbeddedAsset kAssets[] = {
    {"/index.html", "\x8b\x01\x80main\x03"sv},
    {"/src/overlay/index.html", "\x0b\x03\x80overlay\x03"sv},
    {"/assets/a b.js", "\x8b\x02\x80script\x03"sv},
    {"/cut.css", "\x8b\x02\x80sc"sv},
};

TEST(Assets, PagesFallBackToAnIndex) {
    const AssetServer server(kAssets, {});
    const auto get = [&](const std::string& path) { return server.serve({Protocol::Pages, "app://host" + path}); };
    for (const char* path : {"", "/", "/settings?tab=1", "/../../etc/passwd"})
        EXPECT_EQ(get(path).body, "main") << path;
    EXPECT_EQ(get("/src/overlay/").body, "overlay");
    EXPECT_EQ(get("/assets/a%20b.js").content_type, "text/javascript");
    EXPECT_EQ(get("/cut.css").status, 500);
    EXPECT_EQ(AssetServer({}, {}).serve({Protocol::Pages, "app://host/x"}).body, "asset not found: x");
}

TEST(Assets, OnlyRecordingsAreServedFromTheDisk) {
    const TemporaryFolder folder;
    const AssetServer server({}, folder / "recordings");
    const auto get = [&](const fs::path& path, std::string range = "") {
        return server.serve({Protocol::Files, "asset://host/" + replace_all(to_utf8(path), "/", "%2F"), range});
    };
    const fs::path recording = folder.write("recordings/a.wav", "0123456789");
    EXPECT_EQ(get(recording).body, "0123456789");
    EXPECT_EQ(get(recording, "bytes=2-4").body, "234");
    EXPECT_EQ(get(recording, "bytes=8-").status, 206);
    EXPECT_EQ(get(recording, "bytes=10-").status, 416);
    EXPECT_EQ(get(folder.write("settings_store.json", "secret")).status, 403);
    EXPECT_EQ(get(folder / "recordings/../settings_store.json").status, 403);
    // Wine cannot make a link, and a Windows user needs a right to.
    std::error_code no_link;
    fs::create_symlink(folder / "settings_store.json", folder / "recordings/link.wav", no_link);
    if (!no_link) {
        EXPECT_EQ(get(folder / "recordings/link.wav").status, 403);
    }
}

}  // namespace
}  // namespace quenlix::testing
