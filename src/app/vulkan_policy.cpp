/*
 * Sets an environment variable that the Vulkan loader reads, and logs the resulting settings on
 * request.
 */
#include "app/vulkan_policy.h"

#include "base/environment.h"
#include "base/log.h"
#include "base/text.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib"};
constexpr const char* kDisabledLayers = "VK_LOADER_LAYERS_DISABLE";
constexpr const char* kKeepLayers = "QUENLIX_KEEP_VULKAN_IMPLICIT_LAYERS";

}  // namespace

Result<void> apply_vulkan_loader_policy() {
    // A value that is already there, even an empty one, is not overwritten. The keep flag leaves
    // the variable unset.
    if (get_environment(kDisabledLayers) || env_flag_enabled(kKeepLayers)) return {};
    return set_environment(kDisabledLayers, "~implicit~");
}

void log_vulkan_loader_policy() {
    const auto disabled = get_environment(kDisabledLayers);
    kLog.info("Vulkan layer policy: {}={}, {}={}", kDisabledLayers,
              disabled ? fmt::format("Some({})", quote(*disabled)) : "None", kKeepLayers,
              env_flag_enabled(kKeepLayers));
}

}  // namespace quenlix
