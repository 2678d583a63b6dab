#pragma once

#include <cstdint>
#include <string>

#include "base/path.h"
#include "managers/model/download/download.h"
#include "managers/model/download/hub_error.h"

namespace quenlix {

inline constexpr std::uint64_t kRangeSize = 10'000'000;

/// Fetches what `partial` lacks of a file of `size` bytes, `streams` ranges at a time, and stops at the first failure.
///
/// The file only ever grows in order, so however the transfer ends, its length says where to resume. A stream that
/// is ahead of the others holds its range in memory meanwhile.
HubResult<void> fetch_ranges(const Download& download, const std::string& url, std::uint64_t size,
                             const fs::path& partial, unsigned streams);

}  // namespace quenlix
