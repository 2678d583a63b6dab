#include "vocalith_engines/features/lfr.h"

namespace vocalith_engines {
namespace {

// Stacking multiplies the features' memory by up to the window size. Real models stack seven rows.
constexpr Eigen::Index kLargestWindow = 64;

}  // namespace

EngineResult<FeatureMatrix> apply_lfr(const FeatureMatrix& features, Eigen::Index window_size,
                                      Eigen::Index window_shift) {
    if (window_size < 1 || window_size > kLargestWindow || window_shift < 1) {
        return config_error("Invalid LFR window: size {}, shift {}", window_size, window_shift);
    }
    const Eigen::Index rows = features.rows() < window_size ? 0 : (features.rows() - window_size) / window_shift + 1;
    // Neighbouring rows are adjacent in memory, so the stacked rows are overlapping views of it.
    return FeatureMatrix(FeatureMatrix::Map(features.data(), rows, features.cols() * window_size,
                                            Eigen::OuterStride<>(features.cols() * window_shift)));
}

EngineResult<void> apply_cmvn(FeatureMatrix& features, std::span<const float> neg_mean,
                              std::span<const float> inv_stddev) {
    const Eigen::Index width = features.cols();
    if (std::ssize(neg_mean) < width || std::ssize(inv_stddev) < width) {
        return config_error("CMVN vectors of {} and {} values are shorter than the feature width {}", neg_mean.size(),
                            inv_stddev.size(), width);
    }
    features.rowwise() += FeatureRow::Map(neg_mean.data(), width);
    features.rowwise() *= FeatureRow::Map(inv_stddev.data(), width);
    return {};
}

}  // namespace vocalith_engines
