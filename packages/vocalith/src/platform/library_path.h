#pragma once

#include <filesystem>

namespace vocalith {

/// The file that this code was loaded from; empty if the system cannot tell.
std::filesystem::path library_path();

}  // namespace vocalith
