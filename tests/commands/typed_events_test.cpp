/*
 * Checks the names and order of the typed events the program registers, and that adding one of
 * them again is refused.
 */
#include <gmock/gmock.h>

#include "commands/command_table.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

TEST(ProgramTypedEvents, AreRegisteredInOrderAndOnlyOnce) {
    TypedEventRegistry registry = must(register_typed_events());
    // A copy, so that the loop at the end can call `add` on the registry without walking the
    // registry's own list meanwhile.
    std::vector<TypedEventRegistration> registrations(registry.registrations().begin(), registry.registrations().end());
    std::vector<std::string> names;
    for (const auto& registration : registrations) names.push_back(registration.name);
    EXPECT_THAT(names, ::testing::ElementsAre("history-update-payload", "stream-text-event", "stream-phase-event"));
    for (const auto& [name, payload] : registrations) EXPECT_FALSE(registry.add(name, payload)) << name;
}

}  // namespace
}  // namespace quenlix::testing
