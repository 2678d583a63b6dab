/*
 * Reads Canary's vocabulary into two maps, from token to id for building prompts and from id to
 * token for spelling out the output. Both are filled together from the same lines, and loading
 * fails unless the end token is among them.
 */
#include "vocalith_engines/onnx/canary/vocab.h"

#include "base/log.h"
#include "vocalith_engines/numbers.h"
#include "vocalith_engines/onnx/model_files.h"
#include "vocalith_engines/onnx/tensor.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::canary::vocab"};

}  // namespace

EngineResult<CanaryVocab> CanaryVocab::load(const fs::path& path) {
    const auto text = read_model_text(path);
    if (!text) return config_error("Failed to read vocab file: {}", text.error());

    CanaryVocab vocab;
    std::size_t line_number = 0;
    for (const std::string_view raw_line : quenlix::split(*text, '\n')) {
        // Blank lines are counted too, so that errors give the line's real place in the file.
        ++line_number;
        const std::string_view line = quenlix::trim(raw_line);
        if (line.empty()) continue;
        // Splitting at the last space lets a token contain spaces: "a b 7" is the token "a b" with
        // id 7.
        const std::size_t space = line.rfind(' ');
        if (space == line.npos) return config_error("Invalid vocab line {}: missing space separator", line_number);
        const auto id = parse_decimal<TokenId>(line.substr(space + 1));
        if (!id) return config_error("Invalid token ID on line {}: {}", line_number, id.error());
        const std::string token(line.substr(0, space));
        // A repeated token keeps its last id here, while its earlier id still leads to it in
        // `tokens`.
        vocab.ids[token] = *id;
        vocab.tokens[*id] = token;
    }

    // Decoding needs this id to know when to stop.
    const auto end = vocab.ids.find("<|endoftext|>");
    if (end == vocab.ids.end()) return config_error("Vocabulary missing required <|endoftext|> token");
    vocab.end_id = end->second;
    kLog.info("Loaded vocabulary with {} tokens from {}", vocab.ids.size(), path);
    return vocab;
}

// The ids keep the prompt's order, and one unknown token fails the whole lookup, so a result has
// as many ids as the prompt has tokens.
EngineResult<std::vector<TokenId>> CanaryVocab::look_up_prompt(std::span<const std::string> prompt) const {
    std::vector<TokenId> prompt_ids;
    for (const std::string& token : prompt) {
        const auto entry = ids.find(token);
        if (entry == ids.end()) return config_error("Prompt token not found in vocabulary: {}", token);
        prompt_ids.push_back(entry->second);
    }
    kLog.debug("Built prompt ({} tokens): {}", prompt_ids.size(), list_text(prompt_ids));
    return prompt_ids;
}

}  // namespace vocalith_engines
