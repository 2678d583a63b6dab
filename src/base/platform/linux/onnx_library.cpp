/*
 * Opens the copy of ONNX Runtime that lies in the running program's own folder and calls its entry
 * function for the base interface.
 */
#include "base/platform/onnx_library.h"

#include <onnxruntime_c_api.h>

#include "base/platform/linux/executable.h"
#include "base/platform/linux/opened_library.h"

namespace quenlix::os {

Result<const OrtApiBase*> open_onnx_library() {
    const auto program = executable_path();
    if (!program) return fail("Failed to load ONNX Runtime: the program's own path is unknown: {}", program.error());
    // `OpenedLibrary` has no destructor that closes it, so the library stays loaded after this
    // returns, as the returned pointer requires.
    const auto opened = OpenedLibrary::open((program->parent_path() / "libonnxruntime.so.1").c_str());
    if (!opened) return fail("Failed to load ONNX Runtime: {}", opened.error());
    decltype(&OrtGetApiBase) get_api_base = nullptr;
    RETURN_IF_ERROR(opened->find(get_api_base, "OrtGetApiBase").context("Failed to load ONNX Runtime"));
    return get_api_base();
}

}  // namespace quenlix::os
