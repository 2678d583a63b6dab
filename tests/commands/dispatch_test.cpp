/*
 * Calls commands by name with JSON arguments and checks the text that comes back: the JSON result,
 * "not a command", or "error: " and a reason. The tests go through the fixture's `call`, except
 * the one on threads, which hands its own `respond` to `dispatch_command` to see where the answer
 * arrives. Settings are read back afterwards to tell whether a handler has run.
 */
#include <set>
#include <thread>

#include <gmock/gmock.h>

#include "command_fixture.h"
#include "commands/command_table.h"

namespace quenlix::testing {
namespace {

using Dispatch = CommandTest;

TEST_F(Dispatch, MatchesWholeNamesOnly) {
    // A key the command does not know is ignored, not rejected.
    EXPECT_EQ(call("is_laptop", R"({"extra":1})"), "false");
    for (const char* name : {"IS_LAPTOP", "is_laptop ", "is_", ""}) EXPECT_EQ(call(name), "not a command");

    // Names must be unique, since a call picks its command by name alone.
    std::set<std::string_view> names;
    for (const Command& command : command_table()) EXPECT_TRUE(names.insert(command.name).second) << command.name;
}

TEST_F(Dispatch, TheFirstBadArgumentRejectsTheCallBeforeItsHandlerRuns) {
    struct Case {
        const char* command;
        const char* arguments;
        const char* key;
        const char* reason;
    };
    // Where two arguments are bad, one is reported: with `model` 1 and `providerId` 2 it is
    // `providerId`, though `model` stands first in the JSON. Arguments that are no object, as in
    // "[true]", count as a missing key.
    const Case cases[] = {
        {"change_auto_submit_setting", "[true]", "enabled",
         "command change_auto_submit_setting missing required key enabled"},
        {"change_auto_submit_setting", R"({"enabled":null})", "enabled", "invalid type: null, expected a boolean"},
        {"change_paste_delay_ms_setting", R"({"ms":-1})", "ms", "invalid value: integer `-1`, expected u64"},
        {"change_post_process_model_setting", R"({"model":1,"providerId":2})", "providerId",
         "invalid type: integer `2`, expected a string"},
        {"change_chinese_script_setting", R"({"script":"Simplified"})", "script",
         "unknown variant `Simplified`, expected one of `as_transcribed`, `simplified`, `traditional`"},
        {"run_keyboard_diagnostic", R"({"durationSecs":"5"})", "durationSecs",
         R"(invalid type: string "5", expected u32)"},
    };
    for (const auto& [command, arguments, key, reason] : cases) {
        EXPECT_EQ(call(command, arguments),
                  fmt::format("error: invalid args `{}` for command `{}`: {}", key, command, reason));
    }
    // No rejected call has changed a setting, not even through an argument that was valid.
    EXPECT_EQ(settings.get_settings(), settings.get_default_settings());
}

TEST_F(Dispatch, AnAbsentOptionalArgumentIsNone) {
    EXPECT_EQ(call("change_external_script_path_setting", R"({"path":""})"), "null");
    EXPECT_EQ(settings.get_settings().external_script_path, "");
    // The empty path set above makes the difference visible: leaving out the key clears the
    // setting, it does not keep the old value.
    EXPECT_EQ(call("change_external_script_path_setting"), "null");
    EXPECT_EQ(settings.get_settings().external_script_path, std::nullopt);
}

TEST_F(Dispatch, OnlyAsynchronousCommandsLeaveTheCallingThread) {
    for (const auto& [name, stays] : {std::pair("is_laptop", true), std::pair("run_keyboard_diagnostic", false)}) {
        // Shared with the callback, so that the promise lives until the answering thread has let
        // go of it, even if this turn of the loop is over by then.
        const auto thread = std::make_shared<std::promise<std::thread::id>>();
        const auto respond = [thread](const Result<Json>&) { thread->set_value(std::this_thread::get_id()); };
        auto answered_on = thread->get_future();
        ASSERT_TRUE(dispatch_command(state, {name, Json::object(), "main", respond}));
        EXPECT_EQ(answered_on.get() == std::this_thread::get_id(), stays) << name;
    }
}

TEST_F(Dispatch, AMissingObjectRejectsTheCall) {
    EXPECT_THAT(call("is_portable"), ::testing::StartsWith("error: Command is_portable failed: state not managed"));
}

}  // namespace
}  // namespace quenlix::testing
