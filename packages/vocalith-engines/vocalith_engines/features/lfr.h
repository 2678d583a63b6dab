#pragma once

#include <span>

#include "vocalith_engines/error.h"
#include "vocalith_engines/features/matrix.h"

namespace vocalith_engines {

// Both take their arguments from a model's metadata, and fail where those make no sense.

/// Low-frame-rate stacking: each row joins `window_size` rows, and starts `window_shift` rows after the one before.
EngineResult<FeatureMatrix> apply_lfr(const FeatureMatrix& features, Eigen::Index window_size,
                                      Eigen::Index window_shift);

/// Mean and variance normalisation of every row.
EngineResult<void> apply_cmvn(FeatureMatrix& features, std::span<const float> neg_mean,
                              std::span<const float> inv_stddev);

}  // namespace vocalith_engines
