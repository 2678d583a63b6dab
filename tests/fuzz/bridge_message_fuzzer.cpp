#include <exception>

#include "base/executor.h"
#include "commands/command_table.h"
#include "fuzz_input.h"
#include "platform/desktop.h"
#include "shell/bridge.h"

// A message as a page posts it: the envelope, the services of the bridge itself, and the arguments of each command
// that takes any. The registry is empty, so a handler reached by well-formed arguments stops at the first object that
// it asks for; a command without parameters is not run, since it would act at once.

namespace {

class InlineExecutor final : public quenlix::Executor {
public:
    void post(quenlix::Job job) override { job(); }
};

bool dispatch(quenlix::StateRegistry& state, quenlix::CommandCall call) {
    for (const quenlix::Command& command : quenlix::command_table()) {
        if (command.name != call.name) continue;
        if (command.parameters.empty()) {
            call.respond(quenlix::fail("not run"));
        } else {
            call.respond(command.run(command, quenlix::CommandContext(state), call.arguments));
        }
        return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static InlineExecutor main_thread;
    static quenlix::StateRegistry state;
    quenlix::Events events;
    quenlix::Bridge bridge(
        main_thread, events, [](std::string_view, const std::string&) {},
        [](quenlix::CommandCall call) { return dispatch(state, std::move(call)); });
    const auto origin = quenlix::platform::origin_of(quenlix::platform::Protocol::Pages);
    bridge.receive("main", origin, quenlix::fuzz::text_of(data, size));
    return 0;
}
