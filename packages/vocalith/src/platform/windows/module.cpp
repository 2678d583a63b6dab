#include "platform/module.h"

#include <windows.h>

namespace vocalith {

void* load_module(const std::filesystem::path& file) {
    // A module that cannot be loaded is an answer, not a reason for a message box.
    DWORD previous_mode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_mode);
    // By its wide name, so that a folder that the code page cannot spell still loads; its own libraries are beside it.
    void* module = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetThreadErrorMode(previous_mode, nullptr);
    return module;
}

void* module_function(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void unload_module(void* module) {
    FreeLibrary(static_cast<HMODULE>(module));
}

}  // namespace vocalith
