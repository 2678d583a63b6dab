#include "shell/logging.h"

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/places.h"
#include "support/recorded_events.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

TEST(LogFilter, TheLongestMatchingTargetDecides) {
    const struct {
        const char* directives;
        const char* target;
        Severity most_verbose;
    } cases[] = {
        {"WARN", "any", Severity::Warn},
        {",", "any", Severity::Error},
        {"quenlix_lib=debug", "quenlix_lib::tray", Severity::Debug},
        {"quenlix_lib=debug", "other", Severity::Off},
        {"quenlix_lib::tray=error, quenlix_lib=debug,info/pattern", "quenlix_lib::tray", Severity::Error},
        {"quenlix_lib", "quenlix_lib", Severity::Trace},
    };
    for (const auto& [directives, target, most_verbose] : cases) {
        const LogFilter filter = must(LogFilter::parse(directives));
        for (const auto severity :
             {Severity::Error, Severity::Warn, Severity::Info, Severity::Debug, Severity::Trace}) {
            EXPECT_EQ(filter.passes({severity, target, ""}), severity <= most_verbose) << directives;
        }
    }
    const std::pair<const char*, const char*> invalid[] = {
        {"a=b=c", "invalid log filter directive 'a=b=c'"},
        {"warn, a=loud", "invalid log filter directive 'a=loud'"},
        {"info/(", "invalid regex filter '('"},
        {"a/b/c", "invalid log filter 'a/b/c' (too many '/'s)"},
    };
    for (const auto& [directives, error] : invalid) EXPECT_EQ(LogFilter::parse(directives).error(), error);
}

TEST(LogFile, StartsAfreshRatherThanOutgrowItsLimit) {
    const TemporaryFolder folder;
    const fs::path path = folder.write("quenlix.log", std::string(600'000, 'x'));
    LogFile log = must(LogFile::open(folder.path()));
    must(log.append(std::string(499'999, 'a')));
    must(log.append("b"));
    EXPECT_EQ(must(size_of_file(path)), 500'000u);
    must(log.append("c"));
    EXPECT_EQ(must(read_file(path)), "c");
}

TEST(Logging, PagesGetRecordsOnlyInDebugModeAndWithinTheLevel) {
    constexpr Logger kLog{"quenlix_lib::test"};
    const TemporaryFolder folder;
    RecordedEvents events;
    const FakeClock clock;
    const auto logging = must(Logging::install(stderr, folder / "logs", events, clock));
    kLog.debug("first");
    logging->set_debug_mode(true);
    logging->set_level(Severity::Info);
    kLog.debug("too verbose");
    kLog.warn("second");

    const std::string second = "[2023-11-14][22:13:20][quenlix_lib::test][WARN] second";
    EXPECT_EQ(must(read_file(folder / "logs/quenlix.log")),
              "[2023-11-14][22:13:20][quenlix_lib::test][DEBUG] first\n" + second + "\n");
    ASSERT_EQ(events.payloads("log://log").size(), 1u);
    EXPECT_EQ(events.payloads("log://log")[0], Json({{"message", second}, {"level", 4}}));
}

// In debug mode the log line of a listener's failure is an event too, on which the listener fails again.
TEST(Logging, AListenerThatFailsOnEveryEventIsLoggedOnce) {
    const TemporaryFolder folder;
    Events events;
    const FakeClock clock;
    const auto logging = must(Logging::install(stderr, folder / "logs", events, clock));
    logging->set_debug_mode(true);
    int heard = 0;
    // Gives up after a while, so that a failure that feeds itself ends rather than overflow the stack.
    events.listen_to_all([&](const Event&) {
        if (++heard < 20) throw std::runtime_error("the page is gone");
    });
    events.emit("ping");

    EXPECT_EQ(heard, 2) << "the event and the log line of its failure";
    EXPECT_EQ(must(read_file(folder / "logs/quenlix.log")),
              "[2023-11-14][22:13:20][quenlix_lib::events][ERROR] A listener of the event 'ping' failed: the page is "
              "gone\n");
}

}  // namespace
}  // namespace quenlix::testing
