/*
 * Compares the base version of the loaded library with the one in the header it was built against,
 * and turns a difference into an error that names both.
 */
#include "vocalith_binding/version.h"

#include "vocalith_binding/marshalling.h"

namespace vocalith_binding {
namespace {

/// "0.2.4-rc1" gives "0.2.4".
std::string_view base_of(std::string_view version) {
    // With no other character found, the whole version stays.
    version = version.substr(0, version.find_first_not_of("0123456789."));
    while (version.ends_with('.')) version.remove_suffix(1);
    return version;
}

}  // namespace

BindingResult<void> check_version(std::string_view library_version) {
    if (base_of(library_version) == base_of(VOCALITH_VERSION)) return {};
    return failure(BindingError::Kind::VersionMismatch,
                   fmt::format("loaded vocalith library is {}, but these bindings were generated for {} (base versions "
                               "must match pre-1.0)",
                               library_version, VOCALITH_VERSION));
}

BindingResult<void> check_library_version() {
    // A function-local static is initialized once, even when several threads arrive together;
    // later calls copy the stored outcome.
    static const BindingResult<void> outcome = check_version(copy_text(vocalith_version()));
    return outcome;
}

}  // namespace vocalith_binding
