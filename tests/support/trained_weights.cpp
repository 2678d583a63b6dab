/*
 * Finds trained speech weights for tests through environment variables, and turns their absence
 * into a failure that says how to provide them. `SetUp()` settles the folder before each test;
 * `weights()` and `multilingual_whisper()` then look for files and throw when one is missing,
 * which GoogleTest reports as a failed test.
 */
#include "support/trained_weights.h"

#include <stdexcept>

#include "base/environment.h"
#include "base/file.h"

namespace quenlix::testing {

namespace {

// Ends each failure's message.
constexpr std::string_view kHowToProvide =
    ". scripts/test fetches the folder into build/cache/weights/trained by itself (scripts/fetch-weights), where "
    "Hugging Face can be reached; or set the variable to a folder that holds ggml-tiny.en.bin, and moonshine-base "
    "with encoder_model.onnx, decoder_model_merged.onnx and tokenizer.json";

}  // namespace

std::optional<fs::path> trained_weights_folder() {
    const auto folder = get_environment(kTrainedWeightsVariable);
    if (!folder || folder->empty()) return std::nullopt;
    return path_from_utf8(*folder);
}

void TrainedWeights::SetUp() {
    const auto folder = trained_weights_folder();
    // A fatal assertion returns from here, and GoogleTest then skips the test's body, so the
    // dereference below is reached only with a value.
    ASSERT_TRUE(folder) << kTrainedWeightsVariable << " is not set: it names the folder of the trained speech weights "
                        << "that this test hears" << kHowToProvide;
    folder_ = *folder;
    ASSERT_TRUE(fs::is_directory(folder_))
        << kTrainedWeightsVariable << " names " << to_utf8(folder_) << ", which is not a folder" << kHowToProvide;
}

fs::path TrainedWeights::weights(std::string_view name) const {
    fs::path path = folder_ / path_from_utf8(name);
    if (!path_exists(path)) {
        throw std::runtime_error(
            fmt::format("the trained weights' folder {} has no {}{}", folder_, name, kHowToProvide));
    }
    return path;
}

fs::path TrainedWeights::multilingual_whisper() const {
    const auto named = get_environment(kMultilingualWhisperVariable);
    // A named file wins even where the folder has its own ggml-tiny.bin, and when it is missing
    // there is no falling back to the folder. An empty variable counts as unset.
    fs::path path = named && !named->empty() ? path_from_utf8(*named) : folder_ / "ggml-tiny.bin";
    if (!path_exists(path)) {
        throw std::runtime_error(fmt::format(
            "there is no multilingual Whisper at {}. scripts/test fetches one (scripts/fetch-weights "
            "openai/whisper-tiny) where the trained weights' folder has no ggml-tiny.bin, and sets {} to it",
            path, kMultilingualWhisperVariable));
    }
    return path;
}

}  // namespace quenlix::testing
