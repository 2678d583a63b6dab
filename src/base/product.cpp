/*
 * Returns the version text that the macro QUENLIX_VERSION expands to.
 */
#include "base/product.h"

namespace quenlix {

std::string_view product_version() {
    return QUENLIX_VERSION;
}

}  // namespace quenlix
