#pragma once

#include <filesystem>

namespace vocalith {

/// Loads a library by its full path, for the rest of the process; null if it cannot be loaded.
void* load_module(const std::filesystem::path& file);

/// The function that a loaded library exports under this name; null if it has none.
void* module_function(void* module, const char* name);

void unload_module(void* module);

}  // namespace vocalith
