#include "platform/this_process.h"

#include <cstdio>
#include <cstdlib>

#include "base/platform/windows/wide_text.h"
#include "base/product.h"
#include "platform/system_info.h"
#include "platform/windows/win32.h"
#include "platform/windows_launch.h"

#include <shellapi.h>

namespace quenlix::platform {

// The narrow arguments are UTF-8 only where the system honours the manifest's code page, and have wildcards expanded.
std::vector<std::string> command_line(int, char**) {
    int count = 0;
    const Handle<wchar_t*, LocalFree> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    for (const wchar_t* argument : std::span(wide.get(), count)) arguments.push_back(from_wide(argument));
    return arguments;
}

Result<void> restart_process(std::span<const std::string> arguments) {
    ASSIGN_OR_RETURN(const auto executable, executable_path());
    std::wstring line = to_wide(windows_command_line(arguments));
    STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW)};
    PROCESS_INFORMATION started;
    if (!CreateProcessW(executable.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        return system_failure();
    }
    end_process(0);
}

// Every kind of exit() stops the other threads wherever they are and then lets each library clean up, which can hang.
void end_process(int exit_code) {
    TerminateProcess(GetCurrentProcess(), exit_code);
    std::abort();
}

void tell_user(const std::string& error) {
    if (GetFileType(GetStdHandle(STD_ERROR_HANDLE)) != FILE_TYPE_UNKNOWN) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    MessageBoxW(nullptr, to_wide(error).c_str(), to_wide(kProductName).c_str(), MB_ICONERROR | MB_SETFOREGROUND);
}

Result<void> run_on_new_stack(std::size_t stack_bytes, std::function<void()> job) {
    const auto start = [](void* function) -> DWORD {
        (*static_cast<std::function<void()>*>(function))();
        return 0;
    };
    const KernelHandle thread(
        CreateThread(nullptr, stack_bytes, start, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread) return system_failure();
    WaitForSingleObject(thread.get(), INFINITE);
    return {};
}

}  // namespace quenlix::platform
