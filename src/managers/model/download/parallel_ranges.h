#pragma once

#include <cstdint>
#include <string>

#include "base/path.h"
#include "managers/model/download/download.h"
#include "managers/model/download/hub_error.h"
#include "managers/model/download/resume_record.h"

namespace quenlix {

inline constexpr std::uint64_t kRangeSize = 10'000'000;

/// Fetches what `partial` lacks of the repository's file `filename` of `size` bytes, `streams` ranges at a time, and
/// stops at the first failure. A file that has changed on the server since `partial` began is fetched anew.
///
/// The file only ever grows in order, so however the transfer ends, its length says where to resume. A stream that
/// is ahead of the others holds its range in memory meanwhile. Its resume record stays beside it.
HubResult<void> fetch_ranges(const Download& download, const std::string& url, std::uint64_t size,
                             const fs::path& partial, unsigned streams, const std::string& filename);

}  // namespace quenlix
