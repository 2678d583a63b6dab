/*
 * Covers the start, restart and end of the process, and running a job on a stack of a chosen size.
 */
#include "platform/this_process.h"

#include <cstdio>
#include <cstdlib>

#include <pthread.h>

#include "platform/linux/descriptor.h"
#include "platform/system_info.h"

namespace quenlix::platform {

std::vector<std::string> command_line(int argc, char** argv) {
    return {argv, argv + argc};
}

// The arguments become the whole argv, so the first must be the program's name. On success the new
// program replaces this one under the same process id, and the call does not return.
Result<void> restart_process(std::span<const std::string> arguments) {
    ASSIGN_OR_RETURN(const auto executable, executable_path());
    std::vector<char*> pointers;
    // The pointers borrow the caller's strings, which execv does not modify in spite of its
    // signature.
    for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    // Libraries leave descriptors inheritable, and the web processes end only when theirs are closed.
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    execv(executable.c_str(), pointers.data());
    return errno_failure();
}

// Runs no destructors and no atexit handlers.
void end_process(int exit_code) {
    std::_Exit(exit_code);
}

void tell_user(const std::string& error) {
    std::fprintf(stderr, "%s\n", error.c_str());
}

// Blocks until the job has ended, which is why the thread can use the address of the local `job`.
Result<void> run_on_new_stack(std::size_t stack_bytes, std::function<void()> job) {
    const auto start = [](void* function) -> void* {
        (*static_cast<std::function<void()>*>(function))();
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack_bytes);
    pthread_t thread{};
    const int error = pthread_create(&thread, &attributes, start, &job);
    pthread_attr_destroy(&attributes);
    // pthread functions return their error number instead of setting errno.
    if (error != 0) return fail_with(std::generic_category().message(error));
    pthread_join(thread, nullptr);
    return {};
}

}  // namespace quenlix::platform
