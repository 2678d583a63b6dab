#include "support/trained_weights.h"

#include <stdexcept>

#include "base/environment.h"
#include "base/file.h"

namespace quenlix::testing {

std::optional<fs::path> trained_weights_folder() {
    const auto folder = get_environment(kTrainedWeightsVariable);
    if (!folder || folder->empty()) return std::nullopt;
    return path_from_utf8(*folder);
}

void TrainedWeights::SetUp() {
    const auto folder = trained_weights_folder();
    ASSERT_TRUE(folder) << kTrainedWeightsVariable << " is not set: it names the folder of the trained speech weights "
                        << "that this test hears";
    folder_ = *folder;
    ASSERT_TRUE(fs::is_directory(folder_))
        << kTrainedWeightsVariable << " names " << to_utf8(folder_) << ", which is not a folder";
}

fs::path TrainedWeights::weights(std::string_view name) const {
    fs::path path = folder_ / path_from_utf8(name);
    if (!path_exists(path)) {
        throw std::runtime_error(fmt::format("the trained weights' folder {} has no {}", folder_, name));
    }
    return path;
}

}  // namespace quenlix::testing
