#include <cstdio>

#include "app/cli.h"
#include "app/run.h"
#include "embedded/distribution.h"
#include "embedded/page_assets.h"
#include "embedded/window_icon.h"
#include "platform/memory.h"
#include "platform/this_process.h"

int main(int argc, char** argv) {
    using namespace quenlix;

    platform::keep_heap_small();
    platform::keep_web_engine_small();
    auto arguments = parse_command_line(platform::command_line(argc, argv));
    if (!arguments) {
        const auto& [exit_code, text] = arguments.error();
        std::fputs(text.c_str(), exit_code == 0 ? stdout : stderr);
        return exit_code;
    }
    run(std::move(*arguments), {embedded::distribution(), embedded::page_assets(), embedded::window_icon()});
}
