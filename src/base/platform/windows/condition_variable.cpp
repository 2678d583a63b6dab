#include <algorithm>
#include <cerrno>
#include <chrono>

#include <pthread.h>
#include <windows.h>

// MinGW's thread library builds condition variables from semaphores, and on a busy machine they can jam for good. The
// linker redirects its functions here (see CMakeLists.txt), so that std::condition_variable is the system's own.

namespace {

static_assert(sizeof(pthread_cond_t) == sizeof(CONDITION_VARIABLE));

// The system cannot sleep on that library's mutexes. This lock spans the gap between releasing one and falling asleep.
SRWLOCK gate = SRWLOCK_INIT;

/// Only with the gate held.
CONDITION_VARIABLE* native(pthread_cond_t* condition) {
    auto* variable = reinterpret_cast<CONDITION_VARIABLE*>(condition);
    if (*condition == PTHREAD_COND_INITIALIZER) InitializeConditionVariable(variable);
    return variable;
}

bool sleep_on(pthread_cond_t* condition, pthread_mutex_t* mutex, DWORD milliseconds) {
    AcquireSRWLockExclusive(&gate);
    pthread_mutex_unlock(mutex);
    const bool woken = SleepConditionVariableSRW(native(condition), &gate, milliseconds, 0);
    ReleaseSRWLockExclusive(&gate);
    pthread_mutex_lock(mutex);
    return woken;
}

int wake(pthread_cond_t* condition, void (*wake_sleepers)(CONDITION_VARIABLE*)) {
    AcquireSRWLockExclusive(&gate);
    wake_sleepers(native(condition));
    ReleaseSRWLockExclusive(&gate);
    return 0;
}

}  // namespace

extern "C" {

int __wrap_pthread_cond_init(pthread_cond_t* condition, const pthread_condattr_t*) {
    *condition = PTHREAD_COND_INITIALIZER;
    return 0;
}

int __wrap_pthread_cond_destroy(pthread_cond_t*) {
    return 0;
}

int __wrap_pthread_cond_signal(pthread_cond_t* condition) {
    return wake(condition, WakeConditionVariable);
}

int __wrap_pthread_cond_broadcast(pthread_cond_t* condition) {
    return wake(condition, WakeAllConditionVariable);
}

int __wrap_pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex) {
    sleep_on(condition, mutex, INFINITE);
    return 0;
}

// A wait that ends before its deadline counts as a spurious wake-up.
int __wrap_pthread_cond_timedwait(pthread_cond_t* condition, pthread_mutex_t* mutex, const timespec* deadline) {
    using namespace std::chrono;
    const auto end = seconds(deadline->tv_sec) + ceil<milliseconds>(nanoseconds(deadline->tv_nsec));
    const auto time_left = [end] { return end - floor<milliseconds>(system_clock::now().time_since_epoch()); };
    const bool woken = sleep_on(condition, mutex, std::clamp<milliseconds>(time_left(), 0ms, 24h).count());
    return woken || time_left() > 0ms ? 0 : ETIMEDOUT;
}

}  // extern "C"
