/*
 * Reads one input file twice, as a vocabulary and as a token map, and turns whatever loads into
 * text. The text is discarded, since the run only has to get through.
 */
#include <vector>

#include "fuzz_input.h"
#include "vocalith_engines/decode/sentencepiece.h"
#include "vocalith_engines/decode/tokens.h"

// Both kinds of token file, and the decoding of ids through what they hold, ids out of range among them.

namespace {

// A count of 3 gives -1, 1048576, 0, 1, 2: the first two are there to fall outside the vocabulary
// on either side.
std::vector<vocalith_engines::TokenId> some_ids(std::size_t count) {
    std::vector<vocalith_engines::TokenId> ids{-1, 1 << 20};
    for (std::size_t id = 0; id < count; ++id) ids.push_back(static_cast<vocalith_engines::TokenId>(id));
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = quenlix::fuzz::write_input(data, size, "tokens.txt");
    if (auto vocabulary = vocalith_engines::load_vocab(path)) {
        // One more than the size reaches just past the end: 5 tokens are decoded with ids 0 to 5.
        // The cap of 4096 bounds the work for one input.
        const auto ids = some_ids(std::min<std::size_t>(vocabulary->tokens.size() + 1, 4096));
        (void)vocalith_engines::tidy_spaces(vocalith_engines::decode_token_ids(vocabulary->tokens, ids));
    }
    if (auto tokens = vocalith_engines::load_token_map(path)) {
        vocalith_engines::decode_base64_tokens(*tokens);
        std::string text;
        for (const auto& [id, piece] : *tokens) {
            vocalith_engines::append_piece(text, piece);
            (void)vocalith_engines::token_text(*tokens, id);
        }
        (void)vocalith_engines::finish_text(text);
    }
    return 0;
}
