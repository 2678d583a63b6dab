#pragma once

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "base/path.h"

namespace quenlix::testing {

/// The variable that names the folder of trained speech weights. Continuous integration always sets it; elsewhere
/// scripts/test sets it to the folder that scripts/fetch-weights keeps.
inline constexpr const char* kTrainedWeightsVariable = "QUENLIX_TRAINED_WEIGHTS";

/// The variable that names a multilingual Whisper in ggml format, where the weights' folder has no ggml-tiny.bin.
/// scripts/test sets it there to the one that scripts/fetch-weights keeps.
inline constexpr const char* kMultilingualWhisperVariable = "QUENLIX_MULTILINGUAL_WHISPER";

/// What the variable names; none when it is unset or empty.
std::optional<fs::path> trained_weights_folder();

/// For tests that hear real speech through trained weights. The test fails where the variable is unset, or names a
/// folder that is missing or lacks a file the test asks for.
class TrainedWeights : public ::testing::Test {
protected:
    void SetUp() override;

    /// A file or folder in the weights' folder. Throws, failing the test, when it is not there.
    fs::path weights(std::string_view name) const;

    /// The file that the multilingual variable names, or else the folder's ggml-tiny.bin. Throws, failing the test,
    /// when there is neither.
    fs::path multilingual_whisper() const;

private:
    fs::path folder_;
};

}  // namespace quenlix::testing
