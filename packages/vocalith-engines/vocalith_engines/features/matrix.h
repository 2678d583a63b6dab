#pragma once

#include <Eigen/Core>

namespace vocalith_engines {

/// One row for each frame.
using FeatureMatrix = Eigen::Array<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

using FeatureRow = Eigen::Array<float, 1, Eigen::Dynamic>;

}  // namespace vocalith_engines
