#include "app/headless/listings.h"

#include <algorithm>

#include "base/json_encode.h"
#include "base/text.h"

namespace quenlix {

std::string device_listing(const std::vector<NativeDeviceInfo>& devices) {
    if (devices.empty()) return "No vocalith-binding compute devices registered.\n";
    std::string text = "vocalith-binding compute devices:\n";
    for (const auto& device : devices) {
        text +=
            fmt::format("  index={} kind={} name={} vram={}MB\n", device.index ? std::to_string(*device.index) : "-",
                        device.kind, device.display_name(), whole_mebibytes(device.memory_total));
    }
    return text;
}

std::string model_listing(const std::vector<ModelInfo>& models) {
    if (models.empty()) return "No models available.\n";
    std::size_t id_width = 0;
    for (const auto& model : models) id_width = std::max(id_width, to_utf32(model.id).size());

    std::string text = "Available models (✓ = installed):\n";
    for (const auto& model : models) {
        text += fmt::format("  {}  {:<{}}  {}{}\n", model.is_downloaded ? "✓" : " ", model.id, id_width, model.name,
                            model.is_recommended ? "  [recommended]" : "");
    }
    return text;
}

std::string model_listing_json(const std::vector<ModelInfo>& models) {
    return to_pretty_json_text(encode_json(models)) + "\n";
}

}  // namespace quenlix
