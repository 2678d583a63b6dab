#include "model_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include <ggml.h>

namespace vocalith {
namespace {

constexpr std::uint32_t kGgufMagic = 0x46554747;
constexpr std::int32_t kFrequencyBins = 201;
constexpr std::int32_t kHeadWidth = 64;
constexpr std::int32_t kLongestName = 128;
constexpr std::int32_t kLongestToken = 4096;
constexpr std::int32_t kLargestDimension = 65536;

constexpr bool within(std::int32_t value, std::int32_t least, std::int32_t most) {
    return value >= least && value <= most;
}

auto damaged(std::string_view what) {
    return fail(VOCALITH_BAD_MODEL_FILE, "the model file {}", what);
}

class Reader {
public:
    Reader(quenlix::File& file, std::uint64_t size) : file_(file), size_(size) {}

    bool at_end() const { return position_ == size_; }

    template <typename T>
    Outcome<T> read() {
        T value;
        RETURN_IF_ERROR(fill({reinterpret_cast<char*>(&value), sizeof value}));
        return value;
    }

    Outcome<std::string> read_text(std::size_t length) {
        std::string text(length, '\0');
        RETURN_IF_ERROR(fill(text));
        return text;
    }

    Outcome<void> skip(std::uint64_t count) {
        if (count > size_ - position_ || !file_.seek(position_ + count)) return damaged("is cut short");
        position_ += count;
        return {};
    }

private:
    Outcome<void> fill(std::span<char> bytes) {
        if (bytes.size() > size_ - position_ || file_.read(bytes) != bytes.size()) return damaged("is cut short");
        position_ += bytes.size();
        return {};
    }

    quenlix::File& file_;
    const std::uint64_t size_;
    std::uint64_t position_ = 0;
};

std::optional<ggml_type> weight_type(const ModelShape& shape) {
    constexpr std::array kFormats{GGML_FTYPE_ALL_F32,     GGML_FTYPE_MOSTLY_F16,  GGML_FTYPE_MOSTLY_Q4_0,
                                  GGML_FTYPE_MOSTLY_Q4_1, GGML_FTYPE_MOSTLY_Q5_0, GGML_FTYPE_MOSTLY_Q5_1,
                                  GGML_FTYPE_MOSTLY_Q8_0, GGML_FTYPE_MOSTLY_Q2_K, GGML_FTYPE_MOSTLY_Q3_K,
                                  GGML_FTYPE_MOSTLY_Q4_K, GGML_FTYPE_MOSTLY_Q5_K, GGML_FTYPE_MOSTLY_Q6_K};
    for (const ggml_ftype format : kFormats) {
        if (format == shape.weight_format % GGML_QNT_VERSION_FACTOR) return ggml_ftype_to_ggml_type(format);
    }
    return std::nullopt;
}

bool is_whisper(const ModelShape& shape) {
    return within(shape.vocabulary_size, 51864, 51866) && shape.audio_positions == 1500 &&
           within(shape.text_positions, 448, 2048) && within(shape.audio_heads, 1, 32) &&
           shape.audio_width == shape.audio_heads * kHeadWidth && shape.text_width == shape.audio_width &&
           shape.text_heads == shape.audio_heads && within(shape.audio_layers, 1, 32) &&
           within(shape.text_layers, 1, 32) && (shape.mel_bands == 80 || shape.mel_bands == 128);
}

std::size_t expected_tensor_count(const ModelShape& shape) {
    return 11 + 15 * shape.audio_layers + 24 * shape.text_layers;
}

std::int64_t expected_weight_count(const ModelShape& shape) {
    const std::int64_t width = shape.audio_width;
    const std::int64_t encoder_ends = shape.audio_positions + 3 * shape.mel_bands + 3 * width + 4;
    const std::int64_t decoder_ends = shape.text_positions + shape.vocabulary_size + 2;
    const std::int64_t layers = shape.audio_layers * (12 * width + 12) + shape.text_layers * (16 * width + 17);
    return width * (encoder_ends + decoder_ends + layers);
}

Outcome<void> skip_mel_filters(Reader& reader, const ModelShape& shape) {
    ASSIGN_OR_RETURN(const auto dimensions, reader.read<std::array<std::int32_t, 2>>());
    if (dimensions != std::array{shape.mel_bands, kFrequencyBins}) return damaged("has mel filters of the wrong size");
    return reader.skip(sizeof(float) * shape.mel_bands * kFrequencyBins);
}

Outcome<void> skip_vocabulary(Reader& reader, const ModelShape& shape) {
    ASSIGN_OR_RETURN(const auto count, reader.read<std::int32_t>());
    if (!within(count, 1, shape.vocabulary_size)) return damaged("has a vocabulary of the wrong size");
    for (std::int32_t token = 0; token < count; ++token) {
        ASSIGN_OR_RETURN(const auto length, reader.read<std::int32_t>());
        if (!within(length, 0, kLongestToken)) return damaged("has an overlong token");
        RETURN_IF_ERROR(reader.read_text(length));
    }
    return {};
}

struct TensorHeader {
    std::int32_t dimensions;
    std::int32_t name_length;
    std::int32_t type;
};

Outcome<void> check_tensors(Reader& reader, const ModelShape& shape, ggml_type weights) {
    std::set<std::string> names;
    std::int64_t weight_count = 0;
    while (!reader.at_end()) {
        ASSIGN_OR_RETURN(const auto header, reader.read<TensorHeader>());
        const bool known_type = header.type == GGML_TYPE_F32 || header.type == GGML_TYPE_F16 || header.type == weights;
        if (!known_type || !within(header.dimensions, 1, 3) || !within(header.name_length, 1, kLongestName)) {
            return damaged("has a malformed tensor");
        }
        std::int64_t elements = 1;
        for (std::int32_t axis = 0; axis < header.dimensions; ++axis) {
            ASSIGN_OR_RETURN(const auto length, reader.read<std::int32_t>());
            if (!within(length, 1, kLargestDimension)) return damaged("has a tensor of an absurd size");
            elements *= length;
        }
        ASSIGN_OR_RETURN(auto name, reader.read_text(header.name_length));
        if (!names.insert(std::move(name)).second) return damaged("holds a tensor twice");

        const auto type = static_cast<ggml_type>(header.type);
        RETURN_IF_ERROR(reader.skip(elements / ggml_blck_size(type) * ggml_type_size(type)));
        weight_count += elements;
    }
    if (names.size() != expected_tensor_count(shape) || weight_count != expected_weight_count(shape)) {
        return damaged("does not hold the weights that its header announces");
    }
    return {};
}

}  // namespace

Outcome<ModelShape> inspect_model_file(quenlix::File& file, std::uint64_t file_size) {
    Reader reader(file, file_size);
    ASSIGN_OR_RETURN(const auto magic, reader.read<std::uint32_t>());
    if (magic == kGgufMagic) return fail(VOCALITH_UNSUPPORTED_FORMAT, "the model file is a GGUF file");
    if (magic != GGML_FILE_MAGIC) return damaged("is not a ggml file");

    ASSIGN_OR_RETURN(const auto shape, reader.read<ModelShape>());
    if (!is_whisper(shape)) return fail(VOCALITH_UNSUPPORTED_VARIANT, "the model's dimensions are not Whisper's");
    const auto weights = weight_type(shape);
    if (!weights || shape.audio_width % ggml_blck_size(*weights) != 0) {
        return fail(VOCALITH_UNSUPPORTED_VARIANT, "the model's weight format {} is not supported", shape.weight_format);
    }

    RETURN_IF_ERROR(skip_mel_filters(reader, shape));
    RETURN_IF_ERROR(skip_vocabulary(reader, shape));
    RETURN_IF_ERROR(check_tensors(reader, shape, *weights));
    return shape;
}

}  // namespace vocalith
