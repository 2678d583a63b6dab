#include "app/context.h"

#include "base/executor.h"
#include "platform/this_process.h"

namespace quenlix {
namespace {

// A stack of known size, since the main thread's is a mere 2 MiB on Windows.
constexpr std::size_t kStackBytes = 8 << 20;

}  // namespace

Result<AppContext> generate_context(const EmbeddedFiles& files) {
    Result<Distribution> distribution = fail("the generated application context panicked during creation");
    const auto parse = [&] { distribution = Distribution::parse(files.distribution).context("distribution.json"); };
    RETURN_IF_ERROR(platform::run_on_new_stack(kStackBytes, [&] {
                        run_guarded(parse);
                    }).context("unable to create thread with 8MiB stack"));
    RETURN_IF_ERROR(distribution);
    return AppContext{std::move(*distribution), files.pages, files.window_icon};
}

}  // namespace quenlix
