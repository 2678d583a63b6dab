#include "shell/typed_events.h"

#include <gmock/gmock.h>

#include "support/recorded_events.h"

namespace quenlix::testing {
namespace {

struct PaperPlane {
    std::string pilot;
};
constexpr auto describe(Type<PaperPlane>) {
    return record("PaperPlane", field("pilot", &PaperPlane::pilot));
}

struct Kite {};
constexpr auto describe(Type<Kite>) {
    return record("Kite");
}

TEST(TypedEvents, TakeEachNameOnce) {
    TypedEventRegistry registry;
    ASSERT_TRUE(registry.add<PaperPlane>());
    EXPECT_EQ(registry.add("paper-plane", typeid(Kite)).error(), "the event `paper-plane` is registered twice");
    EXPECT_EQ(registry.add("paper plane", typeid(Kite)).error(), "`paper plane` is not a valid event name");
    ASSERT_EQ(registry.registrations().size(), 1u);
    EXPECT_EQ(registry.registrations()[0].name, "paper-plane");
}

TEST(TypedEvents, AreBroadcastUnderTheirRegisteredName) {
    RecordedEvents events;
    events.use_typed_events<PaperPlane>();
    ASSERT_TRUE(emit_typed_event(events, PaperPlane{"Ada"}));
    ASSERT_EQ(events.all().size(), 1u);
    EXPECT_EQ(events.all()[0].name, "paper-plane");
    EXPECT_EQ(events.all()[0].window, "") << "a typed event is for every window";
    EXPECT_EQ(events.all()[0].payload, Json({{"pilot", "Ada"}}));

    events.listen("paper-plane", [](const Event&) { throw std::runtime_error("the page is gone"); });
    events.listen("paper-plane", [](const Event&) { throw std::runtime_error("the tray is gone"); });
    std::vector<Json> heard;
    events.listen("paper-plane", [&](const Event& event) { heard.push_back(event.payload); });
    EXPECT_EQ(emit_typed_event(events, PaperPlane{"Bob"}).error(), "the page is gone; the tray is gone");
    EXPECT_EQ(heard, std::vector{Json({{"pilot", "Bob"}})}) << "a listener that fails keeps the event from no other";
}

TEST(TypedEvents, CannotBeSentBeforeTheirTableIsMountedNorUnregistered) {
    RecordedEvents events;
    EXPECT_THROW(std::ignore = emit_typed_event(events, PaperPlane{}), std::logic_error);
    events.use_typed_events<PaperPlane>();
    EXPECT_THROW(std::ignore = emit_typed_event(events, Kite{}), std::logic_error);
    EXPECT_TRUE(events.all().empty());
}

}  // namespace
}  // namespace quenlix::testing
