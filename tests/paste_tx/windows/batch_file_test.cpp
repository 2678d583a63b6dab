#include <gtest/gtest.h>

#include "base/file.h"
#include "base/text.h"
#include "platform/external_program.h"
#include "support/places.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

// The batch file writes out what it was given, inside the quotes that it was given.
TEST(BatchFile, GetsTheTextAsOneArgumentAndNeverRunsIt) {
    const TemporaryFolder folder;
    const fs::path batch = folder.write("say & do.bat", "@echo off\r\necho %1>\"%~dp0argument.txt\"\r\n");
    const std::string marker = to_utf8(folder / "ran.txt");
    const std::string text = "\" & echo x>\"" + marker + "\" & \" ^& ) (\r\nexit 3\n\"";

    EXPECT_EQ(must(platform::run_program({to_utf8(batch), text, {}}, {})), 0);
    const std::string argument(trim(must(read_file(folder / "argument.txt"))));
    EXPECT_TRUE(argument.starts_with('"') && argument.ends_with('"')) << argument;
    EXPECT_TRUE(contains(argument, "ran.txt") && contains(argument, "^& ) (")) << argument;
    EXPECT_FALSE(path_exists(folder / "ran.txt"));
}

}  // namespace
}  // namespace quenlix::testing
