#include "shell/events.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "support/captured_log.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;

TEST(EventsTest, AListenerThatThrowsIsLoggedAndKeepsTheEventFromNoOther) {
    CapturedLog log;
    Events events;
    std::vector<Json> heard;
    events.listen("ping", [](const Event&) { throw std::runtime_error("the tray is gone"); });
    events.listen_to_all(
        [](const Event& event) { throw std::out_of_range(fmt::format("no window {}", event.window)); });
    events.listen("ping", [&](const Event& event) { heard.push_back(event.payload); });
    events.emit("ping", 1);
    events.emit_to(kOverlayWindow, "ping", 2);
    EXPECT_THAT(heard, ElementsAre(1, 2));
    EXPECT_TRUE(log.contains("A listener of the event 'ping' failed: the tray is gone; no window \n"));
    EXPECT_TRUE(log.contains("A listener of the event 'ping' failed: the tray is gone; no window recording_overlay\n"))
        << log.text();
}

}  // namespace
}  // namespace quenlix::testing
