#pragma once

#include <cstdint>
#include <string_view>

namespace vocalith_engines {

/// The execution provider asked for. This build runs every model on the CPU, whichever it is.
enum class Accelerator : std::uint8_t { Auto, Cpu, Cuda, DirectMl, Rocm, CoreMl, WebGpu };

/// "auto", "cpu", "cuda" and so on.
std::string_view to_string(Accelerator accelerator);

/// The process-wide choice, read whenever a session is built. Safe on any thread.
void set_accelerator(Accelerator accelerator);
Accelerator current_accelerator();

}  // namespace vocalith_engines
