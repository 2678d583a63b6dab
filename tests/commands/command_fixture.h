#pragma once

#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/thread_pool.h"
#include "commands/command_table.h"
#include "commands/dispatch.h"
#include "support/recorded_events.h"
#include "support/results.h"
#include "support/test_settings.h"

namespace quenlix::testing {

/// Calls commands as a page does. A test lends the registry whatever else its handlers need.
class CommandTest : public ::testing::Test {
protected:
    CommandTest() {
        lend<SettingsStore>(settings);
        lend<Events>(events);
        events.use_typed_events(must(register_typed_events()));
        lend(pool);
    }

    template <typename T>
    void lend(T& object) {
        state.manage(std::shared_ptr<T>(&object, [](T*) {}));
    }

    /// Waits for the answer: its JSON text, or "error: " and the text of the rejection.
    std::string call(const std::string& name, std::string_view arguments = "{}") {
        const auto answer = std::make_shared<std::promise<std::string>>();
        auto answered = answer->get_future();
        const auto respond = [answer](const Result<Json>& result) {
            answer->set_value(result ? to_json_text(*result) : "error: " + result.error());
        };
        if (!dispatch_command(state, {name, must(parse_json(arguments)), "main", respond})) return "not a command";
        return answered.get();
    }

    TestSettings settings;
    RecordedEvents events;
    StateRegistry state;
    ThreadPool pool;
};

}  // namespace quenlix::testing
