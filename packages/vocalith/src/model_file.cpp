/*
 * Walks a ggml model file from front to back and accepts it only if every section fits the Whisper
 * architecture that its header describes. One reader passes through all the steps, and each step
 * leaves it at the start of the next section, so their order is that of the file. The shape from
 * the header fixes the sizes expected afterwards, down to the name, type and lengths of each
 * tensor. Weights are skipped by their computed size, not read. The file is left wherever the walk
 * stopped, so whoever reads it next has to seek first.
 */
#include "model_file.h"

#include <array>
#include <map>
#include <optional>

#include <ggml.h>

namespace vocalith {
namespace {

constexpr std::uint32_t kGgufMagic = 0x46554747;
constexpr std::int32_t kFrequencyBins = 201;
constexpr std::int32_t kHeadWidth = 64;
constexpr std::int32_t kLongestName = 128;
constexpr std::int32_t kLongestToken = 4096;

constexpr bool within(std::int32_t value, std::int32_t least, std::int32_t most) {
    return value >= least && value <= most;
}

auto damaged(std::string_view what) {
    return fail(VOCALITH_BAD_MODEL_FILE, "the model file {}", what);
}

// Counts its own position from zero, so the file must stand at its beginning when the reader is
// made. The position never passes the size, which keeps the subtraction of the two from wrapping
// around.
class Reader {
public:
    Reader(quenlix::File& file, std::uint64_t size) : file_(file), size_(size) {}

    bool at_end() const { return position_ == size_; }

    // Takes the bytes as they lie in the file, so T must be trivially copyable, without padding,
    // and in the machine's byte order.
    template <typename T>
    Outcome<T> read() {
        T value;
        RETURN_IF_ERROR(fill({reinterpret_cast<char*>(&value), sizeof value}));
        return value;
    }

    // The text is allocated before the remaining size is checked, so callers must bound the length
    // first.
    Outcome<std::string> read_text(std::size_t length) {
        std::string text(length, '\0');
        RETURN_IF_ERROR(fill(text));
        return text;
    }

    Outcome<void> skip(std::uint64_t count) {
        // Comparing with what remains, instead of adding first, keeps a huge count from
        // overflowing the sum.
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

// The stored format also carries a quantization version in its thousands: 2007 leaves 7, which is
// Q8_0. A format outside the list gives nothing.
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

// The range of the heads is tested before they are multiplied, so the product stays at or below 32
// * 64 = 2048. Eight heads, for example, require a width of 512.
bool is_whisper(const ModelShape& shape) {
    return within(shape.vocabulary_size, 51864, 51866) && shape.audio_positions == 1500 &&
           within(shape.text_positions, 448, 2048) && within(shape.audio_heads, 1, 32) &&
           shape.audio_width == shape.audio_heads * kHeadWidth && shape.text_width == shape.audio_width &&
           shape.text_heads == shape.audio_heads && within(shape.audio_layers, 1, 32) &&
           within(shape.text_layers, 1, 32) && (shape.mel_bands == 80 || shape.mel_bands == 128);
}

// The first length is that of a row, and axes that a tensor does not have count as 1.
struct TensorLayout {
    ggml_type type;
    std::array<std::int32_t, 3> lengths;
};

/// Every tensor of the architecture, by name.
std::map<std::string, TensorLayout> expected_tensors(const ModelShape& shape, ggml_type weights) {
    const std::int32_t width = shape.audio_width;
    // Convolution kernels are never quantized: with any format but F32 they are expected as F16.
    const ggml_type kernels = weights == GGML_TYPE_F32 ? GGML_TYPE_F32 : GGML_TYPE_F16;
    std::map<std::string, TensorLayout> tensors{
        {"encoder.positional_embedding", {GGML_TYPE_F32, {width, shape.audio_positions, 1}}},
        {"encoder.conv1.weight", {kernels, {3, shape.mel_bands, width}}},
        {"encoder.conv1.bias", {GGML_TYPE_F32, {1, width, 1}}},
        {"encoder.conv2.weight", {kernels, {3, width, width}}},
        {"encoder.conv2.bias", {GGML_TYPE_F32, {1, width, 1}}},
        {"decoder.positional_embedding", {GGML_TYPE_F32, {width, shape.text_positions, 1}}},
        {"decoder.token_embedding.weight", {weights, {width, shape.vocabulary_size, 1}}},
    };
    const auto add_norm = [&](const std::string& name) {
        tensors[name + ".weight"] = tensors[name + ".bias"] = {GGML_TYPE_F32, {width, 1, 1}};
    };
    const auto add_linear = [&](const std::string& name, std::int32_t inputs, std::int32_t outputs) {
        tensors[name + ".weight"] = {weights, {inputs, outputs, 1}};
        // Key projections have no bias in Whisper, so expecting one would reject every valid file.
        if (!name.ends_with(".key")) tensors[name + ".bias"] = {GGML_TYPE_F32, {outputs, 1, 1}};
    };
    // An encoder block adds 15 tensors and a decoder block, with its second attention, 24. With
    // the 11 outside the blocks, six layers on each side make 11 + 90 + 144 = 245.
    const auto add_blocks = [&](const char* stack, std::int32_t count, std::initializer_list<const char*> attentions) {
        for (std::int32_t layer = 0; layer < count; ++layer) {
            const std::string block = fmt::format("{}.blocks.{}.", stack, layer);
            for (const char* attention : attentions) {
                add_norm(block + attention + "_ln");
                for (const char* part : {".query", ".key", ".value", ".out"}) {
                    add_linear(block + attention + part, width, width);
                }
            }
            add_norm(block + "mlp_ln");
            add_linear(block + "mlp.0", width, 4 * width);
            add_linear(block + "mlp.2", 4 * width, width);
        }
    };
    add_blocks("encoder", shape.audio_layers, {"attn"});
    add_norm("encoder.ln_post");
    add_blocks("decoder", shape.text_layers, {"attn", "cross_attn"});
    add_norm("decoder.ln");
    return tensors;
}

// With 80 bands the filters take 4 * 80 * 201 = 64320 bytes, which are passed over once both
// dimensions match.
Outcome<void> skip_mel_filters(Reader& reader, const ModelShape& shape) {
    ASSIGN_OR_RETURN(const auto dimensions, reader.read<std::array<std::int32_t, 2>>());
    if (dimensions != std::array{shape.mel_bands, kFrequencyBins}) return damaged("has mel filters of the wrong size");
    return reader.skip(sizeof(float) * shape.mel_bands * kFrequencyBins);
}

Outcome<void> skip_vocabulary(Reader& reader, const ModelShape& shape) {
    ASSIGN_OR_RETURN(const auto count, reader.read<std::int32_t>());
    // Fewer tokens than the header promises are accepted, since whisper.cpp makes up the names of
    // the special tokens that a file leaves out.
    if (!within(count, 1, shape.vocabulary_size)) return damaged("has a vocabulary of the wrong size");
    for (std::int32_t token = 0; token < count; ++token) {
        ASSIGN_OR_RETURN(const auto length, reader.read<std::int32_t>());
        // A negative length would turn into an enormous size in the call below. Zero is allowed
        // and reads nothing.
        if (!within(length, 0, kLongestToken)) return damaged("has an overlong token");
        RETURN_IF_ERROR(reader.read_text(length));
    }
    return {};
}

// Read in one piece, so the order and width of the fields must stay those of the file.
struct TensorHeader {
    std::int32_t dimensions;
    std::int32_t name_length;
    std::int32_t type;
};

// Crosses names off the expected set as they turn up, so tensors may come in any order. The loop
// ends only exactly at the end of the file: stray bytes behind the last tensor are taken for
// another header and fail.
Outcome<void> check_tensors(Reader& reader, const ModelShape& shape, ggml_type weights) {
    auto missing = expected_tensors(shape, weights);
    while (!reader.at_end()) {
        ASSIGN_OR_RETURN(const auto header, reader.read<TensorHeader>());
        if (!within(header.dimensions, 1, 3) || !within(header.name_length, 1, kLongestName)) {
            return damaged("has a malformed tensor");
        }
        std::array<std::int32_t, 3> lengths{1, 1, 1};
        for (std::int32_t axis = 0; axis < header.dimensions; ++axis) {
            ASSIGN_OR_RETURN(lengths[axis], reader.read<std::int32_t>());
        }
        ASSIGN_OR_RETURN(const auto name, reader.read_text(header.name_length));

        // Extracting removes the entry, so a second tensor of the same name finds nothing. The
        // extracted node owns the layout that the reference below points into.
        const auto entry = missing.extract(name);
        if (!entry) return damaged("holds an unknown tensor, or one twice");
        const TensorLayout& expected = entry.mapped();
        if (header.type != expected.type || lengths != expected.lengths) {
            return damaged(fmt::format("holds {} in the wrong shape or type", name));
        }
        // The lengths are known to match by now, so the product is bounded by the shape. An F16
        // kernel of 3 x 80 x 512 takes 6 * 80 * 512 = 245760 bytes.
        RETURN_IF_ERROR(reader.skip(ggml_row_size(expected.type, lengths[0]) * lengths[1] * lengths[2]));
    }
    // The map is sorted, so the error names the alphabetically first of the tensors that did not
    // appear.
    if (!missing.empty()) return damaged(fmt::format("lacks {}", missing.begin()->first));
    return {};
}

}  // namespace

// A file size of 0, which callers pass when the size cannot be told, fails at the first read as a
// file cut short.
Outcome<ModelShape> inspect_model_file(quenlix::File& file, std::uint64_t file_size) {
    Reader reader(file, file_size);
    ASSIGN_OR_RETURN(const auto magic, reader.read<std::uint32_t>());
    if (magic == kGgufMagic) return fail(VOCALITH_UNSUPPORTED_FORMAT, "the model file is a GGUF file");
    if (magic != GGML_FILE_MAGIC) return damaged("is not a ggml file");

    ASSIGN_OR_RETURN(const auto shape, reader.read<ModelShape>());
    if (!is_whisper(shape)) return fail(VOCALITH_UNSUPPORTED_VARIANT, "the model's dimensions are not Whisper's");
    const auto weights = weight_type(shape);
    // Rows of the weight type are one or four widths long, so a width of whole blocks makes them
    // all divisible. The K formats use blocks of 256: a width of 512 passes, while 384 leaves 128
    // and is refused.
    if (!weights || shape.audio_width % ggml_blck_size(*weights) != 0) {
        return fail(VOCALITH_UNSUPPORTED_VARIANT, "the model's weight format {} is not supported", shape.weight_format);
    }

    RETURN_IF_ERROR(skip_mel_filters(reader, shape));
    RETURN_IF_ERROR(skip_vocabulary(reader, shape));
    RETURN_IF_ERROR(check_tensors(reader, shape, *weights));
    return shape;
}

}  // namespace vocalith
