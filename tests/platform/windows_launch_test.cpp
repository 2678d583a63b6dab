#include "platform/windows_launch.h"

#include <gtest/gtest.h>

#include "support/results.h"

namespace quenlix::testing {
namespace {

using platform::windows_launch_of;

TEST(WindowsLaunch, AProgramGetsOneQuotedArgument) {
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"a & %b%\nc", "\"a & %b%\nc\""},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(a\b\" c\)", R"("a\b\\\" c\\")"},
    };
    for (const auto& [text, quoted] : cases) {
        const auto launch = must(windows_launch_of({R"(C:\my.bat\tool.exe)", text, {}}));
        EXPECT_FALSE(launch.needs_command_interpreter);
        EXPECT_EQ(launch.command_line, R"("C:\my.bat\tool.exe" )" + quoted);
    }
}

TEST(WindowsLaunch, ABatchFileIsKnownHoweverItIsSpelt) {
    for (const char* program : {"a.bat", R"(C:\x y\A.CMD)", "C:a.bat", "x/a.bat. .", "a.cmd::$DATA"}) {
        EXPECT_TRUE(must(windows_launch_of({program, "", {}})).needs_command_interpreter) << program;
    }
}

TEST(WindowsLaunch, TheTextForABatchFileStaysInsideQuotesAndOffTheCommandLine) {
    const auto launch = must(windows_launch_of({R"(C:\%x%\a.bat)", "\" & calc %PATH% !a!\r\nexit\n", {{"A", "b"}}}));
    EXPECT_EQ(launch.command_line, R"(cmd.exe /d /v:off /s /c "%QUENLIX_BATCH_CALL%")");
    ASSERT_EQ(launch.variables.size(), 2U);
    EXPECT_EQ(launch.variables[1].name, "QUENLIX_BATCH_CALL");
    EXPECT_EQ(launch.variables[1].value, R"("C:\%x%\a.bat" """ & calc %PATH% !a! exit ")");
}

TEST(WindowsLaunch, RefusesWhatCannotBeQuoted) {
    EXPECT_FALSE(windows_launch_of({"a.bat", std::string(4000, '"'), {}}));
    EXPECT_FALSE(windows_launch_of({R"(a" & calc & ".bat)", "", {}}));
}

}  // namespace
}  // namespace quenlix::testing
