/*
 * Writes the input to a file and runs the GGUF metadata reader over it.
 */
#include "fuzz_input.h"
#include "managers/model/gguf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quenlix::read_gguf_metadata(quenlix::fuzz::write_input(data, size));
    return 0;
}
