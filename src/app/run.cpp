#include "app/run.h"

#include <cstdio>

#include "app/headless/headless.h"
#include "app/portable.h"
#include "app/second_instance.h"
#include "app/setup.h"
#include "app/shell_setup.h"
#include "app/vulkan_policy.h"
#include "base/product.h"
#include "base/thread_pool.h"
#include "commands/command_table.h"
#include "platform/single_instance.h"
#include "platform/this_process.h"
#include "settings/settings_store.h"
#include "shell/logging.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib"};
constexpr std::string_view kBuildFailed = "Failed to build the application";

/// What both the interactive and the headless program stand on.
Result<void> install_logging(StateRegistry& state, const CliArgs& args) {
    ASSIGN_OR_RETURN(auto paths, resolve_app_paths());
    const fs::path log_dir = state.emplace<AppPaths>(std::move(paths)).log_dir;
    // A headless job's standard output carries only its result.
    std::FILE* console = args.is_headless() ? stderr : stdout;
    ASSIGN_OR_RETURN(auto logging, Logging::install(console, log_dir, state.emplace<Events>(), system_clock()));
    state.manage(std::move(logging));
    return {};
}

void install_services(StateRegistry& state, const AppContext& context) {
    state.emplace<Distribution>(context.distribution);
    state.emplace<ThreadPool>();
    state.emplace<SettingsStore>(state.get<AppPaths>().app_data_dir, context.distribution,
                                 platform::create_data_protection(), system_clock());
    log_vulkan_loader_policy();
}

Result<int> run_interactive(StateRegistry& state, const CliArgs& args, const AppContext& context) {
    ASSIGN_OR_RETURN(auto instance,
                     platform::claim_single_instance(encode_hand_over(args.command_line)).context(kBuildFailed));
    if (!instance) return 0;

    install_services(state, context);
    RETURN_IF_ERROR(install_shell(state, context).context(kBuildFailed));
    RETURN_IF_ERROR(setup_app(state, args).context("Failed to set up the application"));

    auto& desktop = state.get<platform::Desktop>();
    instance->listen([&](std::string message) {
        desktop.post([&state, message = std::move(message)] { handle_second_instance(state, message); });
    });
    desktop.run();

    shut_down(state);
    instance.reset();
    if (state.find<RestartRequest>() != nullptr) {
        RETURN_IF_ERROR(platform::restart_process(args.command_line).context("Failed to restart"));
    }
    return 0;
}

Result<int> run_to_end(StateRegistry& state, const CliArgs& args, const EmbeddedFiles& files) try {
    RETURN_IF_ERROR(apply_vulkan_loader_policy());
    RETURN_IF_ERROR(install_logging(state, args).context(kBuildFailed));
    ASSIGN_OR_RETURN(const auto context, generate_context(files));
    ASSIGN_OR_RETURN(auto typed_events, register_typed_events().context(kBuildFailed));
    state.emplace<TypedEventRegistry>(std::move(typed_events));
    if (!args.is_headless()) return run_interactive(state, args, context);
    install_services(state, context);
    return run_headless(state, args);
} catch (const std::exception& error) {
    return fail("{}", error.what());
}

}  // namespace

void run(CliArgs args, const EmbeddedFiles& files) {
    StateRegistry state;
    const auto exit_code = run_to_end(state, args, files);
    if (!exit_code && args.is_headless()) {
        std::fputs(fmt::format("{}\n", exit_code.error()).c_str(), stderr);
    } else if (!exit_code) {
        kLog.error("{}", exit_code.error());
        platform::tell_user(exit_code.error());
    }
    // No destructor runs: a download or a transcription may be under way, and its thread ends with the process.
    std::fflush(nullptr);
    platform::end_process(exit_code.value_or(kFatalExitCode));
}

}  // namespace quenlix
