#pragma once

#include <nlohmann/json_fwd.hpp>

namespace quenlix {

/// Objects keep their members in the order of insertion. Headers include this file; json.h is slow to compile.
using Json = nlohmann::ordered_json;

}  // namespace quenlix
