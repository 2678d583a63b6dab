/*
 * Runs the ONNX file check on the input as a file, whatever its verdict.
 */
#include "fuzz_input.h"
#include "vocalith_engines/onnx/file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)vocalith_engines::check_onnx_file(quenlix::fuzz::write_input(data, size));
    return 0;
}
