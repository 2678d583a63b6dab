#include "shell/bridge.h"

#include <gmock/gmock.h>

#include "platform/desktop.h"
#include "support/manual_executor.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class BridgeTest : public ::testing::Test {
protected:
    std::vector<std::string> take_scripts() {
        main_thread.run_pending();
        return std::exchange(scripts, {});
    }

    std::string call(std::string_view window, std::string_view command, Json arguments = Json::object()) {
        bridge.receive(window, page, to_json_text({{"callback", 1}, {"command", command}, {"args", arguments}}));
        return take_scripts().at(0);
    }

    const std::string page = std::string(platform::origin_of(platform::Protocol::Pages)) + "/";
    ManualExecutor main_thread;
    Events events;
    std::vector<std::string> scripts;
    Bridge bridge{main_thread, events,
                  [this](std::string_view window, const std::string& script) {
                      scripts.push_back(fmt::format("{}: {}", window, script));
                  },
                  [](const CommandCall& call) -> bool {
                      if (call.name == "broken") throw std::runtime_error("it broke");
                      return false;
                  }};
};

TEST_F(BridgeTest, EveryCallIsAnsweredEvenWhenRefused) {
    bridge.add_service("plugin:autostart|enable", [](const CommandCall&) { return Json(true); });
    EXPECT_THAT(call(kMainWindow, "plugin:autostart|enable"), HasSubstr(R"({"value":true})"));
    EXPECT_THAT(call(kOverlayWindow, "plugin:autostart|enable"),
                HasSubstr("Command plugin:autostart|enable not allowed by ACL"));
    EXPECT_THAT(call(kMainWindow, "plugin:window|set_size"), HasSubstr("not allowed by ACL"));
    EXPECT_THAT(call(kMainWindow, "nothing"), HasSubstr("Command nothing not found"));
    EXPECT_THAT(call(kMainWindow, "plugin:event|listen", 5), HasSubstr("invalid args `event`"));
    EXPECT_THAT(call(kMainWindow, "broken"), HasSubstr(R"({"error":"it broke"})"));
}

TEST_F(BridgeTest, ForeignAndGarbledMessagesDoNothing) {
    const std::string valid = R"({"callback":1,"command":"nothing"})";
    bridge.receive(kMainWindow, "https://example.invalid/", valid);
    bridge.receive(kMainWindow, page.substr(0, page.size() - 1) + ".example.invalid/", valid);
    // The last three end inside an escape, which must not be read past the end of the text.
    for (const char* text : {"", "[1]", "{", R"json({"callback":"alert(1)","command":"a"})json", R"({{"callbac"c#k"\a)",
                             R"({"callback":1,"command":"\ud800\u)", R"({"a":"\)"}) {
        bridge.receive(kMainWindow, page, text);
    }
    EXPECT_THAT(take_scripts(), IsEmpty());
}

// JSON.stringify writes a JavaScript string's lone surrogate as an escape that no JSON reader takes.
TEST_F(BridgeTest, AMessageWithALoneSurrogateIsStillAnswered) {
    bridge.add_service("plugin:autostart|enable", [](const CommandCall& call) { return call.arguments; });
    const auto answers = [&](std::string_view text) {
        bridge.receive(kMainWindow, page, text);
        return take_scripts();
    };
    const std::string refused = R"({"error":"invalid args `text` for command `plugin:autostart|enable`: lone UTF-16 )"
                                R"(surrogate in a string"})";
    EXPECT_THAT(answers(R"({"callback":1,"command":"plugin:autostart|enable",)"
                        R"("args":{"fine":"\\ud800 \ud83d\ude00","text":"a\ud800"}})"),
                ElementsAre(HasSubstr(refused)));
    EXPECT_THAT(answers(R"({"callback":1,"command":"plugin:autostart|enable","args":{"text":["\udc00x"]}})"),
                ElementsAre(HasSubstr(refused)));
    EXPECT_THAT(answers(R"({"callback":1,"command":"nothing\udbff","args":{}})"),
                ElementsAre(HasSubstr("Command nothing\uFFFD not found")));

    // What the call is made of is whole, so it is served.
    EXPECT_THAT(answers(R"({"callback":1,"command":"plugin:autostart|enable","args":{"a":1},"other":"\ud800"})"),
                ElementsAre(HasSubstr(R"({"value":{"a":1}})")));
    EXPECT_THAT(answers(R"({"command":"plugin:autostart|enable","args":{"text":"\ud800"}})"), IsEmpty());
}

TEST_F(BridgeTest, EventsReachTheirWindowUntilItLoadsAnotherDocument) {
    for (const auto window : {kMainWindow, kOverlayWindow}) {
        call(window, "plugin:event|listen", {{"event", "level"}, {"handler", 7}});
    }
    events.emit("other");
    events.emit_to(kOverlayWindow, "level", 0.5);
    EXPECT_THAT(
        take_scripts(),
        ElementsAre(R"(recording_overlay: window.__QUENLIX__?.deliver(7,{"event":"level","id":2,"payload":0.5}))"));

    bridge.receive(kOverlayWindow, page, R"({"loaded":true})");
    events.emit("level");
    EXPECT_THAT(take_scripts(), ElementsAre(StartsWith("main: ")));
}

}  // namespace
}  // namespace quenlix::testing
