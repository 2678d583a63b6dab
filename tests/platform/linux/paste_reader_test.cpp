#include "platform/linux/x11/paste_reader.h"

#include <gtest/gtest.h>

namespace quenlix::testing {
namespace {

using platform::Reader;
using platform::x11::Client;

using namespace std::string_view_literals;

// Wine reads for its programs through its desktop process, another client and another process of the same prefix.
TEST(PasteReader, CountsReadsMadeForTheFocusedApplication) {
    const Client notepad{0x800000, 7342, "/home/user/.wine"};
    const Client editor{0x600000, 4000, std::nullopt};
    const std::tuple<Client, Client, Reader> cases[] = {
        {editor, {0x600000, std::nullopt, std::nullopt}, Reader::FocusedApplication},
        {editor, {0x700000, 4000, std::nullopt}, Reader::FocusedApplication},
        {editor, {0x700000, 4100, std::nullopt}, Reader::OtherApplication},
        {editor, {0x700000, std::nullopt, std::nullopt}, Reader::OtherApplication},
        {{0x600000, std::nullopt, std::nullopt}, {0x700000, std::nullopt, std::nullopt}, Reader::OtherApplication},
        {notepad, {0x1000000, 7344, "/home/user/.wine"}, Reader::FocusedApplication},
        {notepad, {0x1000000, 7344, "/home/user/games"}, Reader::OtherApplication},
        {notepad, {0x1000000, 7344, std::nullopt}, Reader::OtherApplication},
        {editor, {0x1000000, 7344, "/home/user/.wine"}, Reader::OtherApplication},
    };
    for (const auto& [target, reader, expected] : cases) {
        EXPECT_EQ(platform::x11::reader_of(target, reader), expected) << std::hex << target.id << " " << reader.id;
    }
}

TEST(PasteReader, FindsTheWinePrefixOfAWineProcessOnly) {
    const auto environment = "LANG=C\0WINEPREFIX=/data/games\0HOME=/home/user\0"sv;
    const std::tuple<fs::path, std::string_view, std::optional<fs::path>> cases[] = {
        {"/usr/lib/wine/wine64", environment, "/data/games"},
        {"/usr/bin/wine64-preloader", "HOME=/home/user\0"sv, "/home/user/.wine"},
        {"/usr/bin/wine", "WINEPREFIX=\0HOME=/home/user"sv, "/home/user/.wine"},
        {"/usr/bin/wine-preloader", "LANG=C\0"sv, std::nullopt},
        // A clipboard manager started where the prefix is set for every program.
        {"/usr/bin/copyq", environment, std::nullopt},
        {"/usr/bin/wine", "MY_WINEPREFIX=/elsewhere\0"sv, std::nullopt},
    };
    for (const auto& [program, listed, prefix] : cases) {
        EXPECT_EQ(platform::x11::wine_prefix_of(program, listed), prefix) << program;
    }
}

}  // namespace
}  // namespace quenlix::testing
