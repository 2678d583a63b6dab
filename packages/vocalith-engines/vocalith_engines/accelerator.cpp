/*
 * Keeps one atomic process-wide accelerator choice, Auto until set, and gives the enum's values
 * their names.
 */
#include "vocalith_engines/accelerator.h"

#include <array>
#include <atomic>

namespace vocalith_engines {
namespace {

std::atomic<Accelerator> chosen{Accelerator::Auto};

}  // namespace

std::string_view to_string(Accelerator accelerator) {
    // Indexed by enum value, so the order must match the enum; a value past the end makes at()
    // throw.
    constexpr std::array kNames{"auto", "cpu", "cuda", "directml", "rocm", "coreml", "webgpu"};
    return kNames.at(static_cast<std::size_t>(accelerator));
}

void set_accelerator(Accelerator accelerator) {
    chosen = accelerator;
}

Accelerator current_accelerator() {
    return chosen;
}

}  // namespace vocalith_engines
