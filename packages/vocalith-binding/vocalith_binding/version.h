#pragma once

#include <string_view>

#include "vocalith_binding/error.h"

namespace vocalith_binding {

/// Whether a library of this version can be used through this binding.
BindingResult<void> check_version(std::string_view library_version);

/// The same for the loaded library, which is asked only once.
BindingResult<void> check_library_version();

}  // namespace vocalith_binding
