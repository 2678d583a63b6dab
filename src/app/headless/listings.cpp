#include "app/headless/listings.h"

#include <algorithm>

#include "base/json_encode.h"
#include "base/text.h"

namespace quenlix {
namespace {

/// The JSON writer escapes only the characters below U+0020; the others that could steer a terminal get JSON's own
/// escapes too, which leave the value as it was. Beyond ASCII, every character of the text is inside a string.
std::string escape_format_characters(std::string_view json_text) {
    std::string escaped;
    for (const char32_t character : to_utf32(json_text)) {
        std::string encoded;
        append_utf8(encoded, character);
        if (character < 0x7F || !is_control_or_format(character)) {
            escaped += encoded;
        } else {
            const std::string quoted = Json(encoded).dump(-1, ' ', /*ensure_ascii=*/true);
            escaped.append(quoted, 1, quoted.size() - 2);
        }
    }
    return escaped;
}

/// A model that this build cannot load is no recommendation, whatever its rank.
std::string_view mark_of(const ModelInfo& model) {
    if (!model.loads_in_this_build) return "  [not supported in this build]";
    return model.is_recommended ? "  [recommended]" : "";
}

}  // namespace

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
    // Names and ids come from files, which may hold line breaks and terminal escapes.
    std::vector<std::pair<std::string, std::string>> shown;
    std::size_t id_width = 0;
    for (const auto& model : models) {
        const auto& [id, name] =
            shown.emplace_back(escape_control_characters(model.id), escape_control_characters(model.name));
        id_width = std::max(id_width, to_utf32(id).size());
    }

    std::string text = "Available models (✓ = installed):\n";
    for (std::size_t index = 0; index < models.size(); ++index) {
        const auto& [id, name] = shown[index];
        text += fmt::format("  {}  {:<{}}  {}{}\n", models[index].is_downloaded ? "✓" : " ", id, id_width, name,
                            mark_of(models[index]));
    }
    return text;
}

std::string model_listing_json(const std::vector<ModelInfo>& models) {
    return escape_format_characters(to_pretty_json_text(encode_json(models))) + "\n";
}

}  // namespace quenlix
