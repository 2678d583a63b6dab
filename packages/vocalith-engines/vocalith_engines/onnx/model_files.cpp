/*
 * Builds model file names, picks between a quantised file and the plain one, and reads small side
 * files whole. Choosing a path does not prove that it exists, so a loader follows it with
 * `require_path`.
 */
#include "vocalith_engines/onnx/model_files.h"

#include <array>

#include "base/file.h"
#include "base/log.h"
#include "base/text.h"

namespace vocalith_engines {
namespace {

constexpr quenlix::Logger kLog{"vocalith_engines::onnx::session"};

/// Vocabularies, tokenizers and configurations are a few megabytes at most.
constexpr std::uint64_t kLargestFile = 64 << 20;

std::string_view infix(ModelVariant variant) {
    // Indexed by the enum's value, so the order must match `ModelVariant`. A variant added there
    // without an entry here makes `at` throw.
    constexpr std::array kInfixes{"", "fp16", "int8", "int4"};
    return kInfixes.at(static_cast<std::size_t>(variant));
}

}  // namespace

std::string model_file_name(std::string_view base_name, ModelVariant variant, std::string_view extension) {
    // The plain file has no infix; the general format would give "model..onnx" for it.
    if (variant == ModelVariant::None) return fmt::format("{}.{}", base_name, extension);
    return fmt::format("{}.{}.{}", base_name, infix(variant), extension);
}

fs::path choose_model_file(const fs::path& folder, std::string_view base_name, ModelVariant variant) {
    fs::path candidate = folder / model_file_name(base_name, variant, "onnx");
    // Only the variant's file is looked for on disk. The fallback is returned untested, which
    // leaves the error to `require_path`.
    if (variant == ModelVariant::None || quenlix::path_exists(candidate)) return candidate;
    return folder / model_file_name(base_name, ModelVariant::None, "onnx");
}

fs::path model_file_path(const fs::path& folder, std::string_view base_name, ModelVariant variant) {
    fs::path chosen = choose_model_file(folder, base_name, variant);
    if (variant == ModelVariant::None) return chosen;
    const fs::path wanted = folder / model_file_name(base_name, variant, "onnx");
    // Comparing the paths tells whether the choice fell back, without a second look at the disk.
    if (chosen == wanted) {
        kLog.info("Loading {} model: {}", infix(variant), chosen);
    } else {
        kLog.warn("{} model not found at {}, falling back to {}.onnx", infix(variant), wanted, base_name);
    }
    return chosen;
}

EngineResult<void> require_path(const fs::path& path) {
    if (!quenlix::path_exists(path)) return model_not_found(path);
    return {};
}

EngineResult<std::string> read_model_bytes(const fs::path& path) {
    auto bytes = quenlix::read_file(path, kLargestFile);
    if (!bytes) return failure(EngineError::Kind::Io, std::move(bytes.error()));
    return std::move(*bytes);
}

EngineResult<std::string> read_model_text(const fs::path& path) {
    ASSIGN_OR_RETURN(std::string text, read_model_bytes(path));
    if (!quenlix::is_valid_utf8(text)) return failure(EngineError::Kind::Io, "the file is not valid UTF-8");
    return text;
}

}  // namespace vocalith_engines
