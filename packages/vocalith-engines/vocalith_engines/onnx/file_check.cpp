/*
 * Tells whether files look like ONNX models without building a session, by reading little more
 * than their framing. A file with ONNX Runtime's own identifier is accepted at once; any other is
 * walked field by field as protobuf, seeking over the contents. The walk has to end exactly at the
 * file's size and to have met both a version and a graph.
 */
#include "vocalith_engines/onnx/file_check.h"

#include <array>
#include <optional>

#include "base/file.h"
#include "vocalith_engines/onnx/model_files.h"

namespace vocalith_engines {
namespace {

// The fields of ONNX's ModelProto that every model has, and the protobuf wire types.
constexpr std::uint64_t kIrVersionField = 1;
constexpr std::uint64_t kGraphField = 7;
enum WireType : std::uint64_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

/// ONNX Runtime's format is a FlatBuffer, whose identifier follows the offset of its root.
constexpr std::string_view kOrtIdentifier = "ORTM";

Failure not_a_model(const fs::path& path, std::string_view why) {
    return failure(EngineError::Kind::Io, fmt::format("{} is not an ONNX model: {}", quenlix::to_utf8(path), why));
}

/// Reads protobuf's framing of a file, skipping over the contents of its fields.
class FieldReader {
public:
    // The file must stand at its beginning, because `position_` starts at 0 and is kept in step
    // with it. The reader borrows the file, which has to outlive it.
    FieldReader(quenlix::File& file, std::uint64_t size) : file_(file), size_(size) {}

    bool at_end() const { return position_ == size_; }

    // Seven bits come from each byte, lowest first, and a set high bit means more follow: AC 02 is
    // 44 + (2 << 7) = 300. Nothing is returned if the file ends midway or the tenth byte still
    // asks for more.
    std::optional<std::uint64_t> varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            char byte = 0;
            if (position_ == size_ || file_.read({&byte, 1}).value_or(0) != 1) return std::nullopt;
            ++position_;
            value |= std::uint64_t{static_cast<unsigned char>(byte) & 0x7Fu} << shift;
            if ((byte & 0x80) == 0) return value;
        }
        return std::nullopt;
    }

    bool skip(std::uint64_t count) {
        // Comparing with what remains avoids the overflow that adding a huge `count` to the
        // position could cause. It also catches lengths past the end, where a seek alone may
        // succeed.
        if (count > size_ - position_ || !file_.seek(position_ + count)) return false;
        position_ += count;
        return true;
    }

private:
    quenlix::File& file_;
    const std::uint64_t size_;
    std::uint64_t position_ = 0;
};

/// Walks the top-level fields to the end of the file, so that a file cut short fails too.
EngineResult<void> check_model_proto(const fs::path& path, quenlix::File& file, std::uint64_t size) {
    FieldReader reader(file, size);
    bool has_version = false;
    bool has_graph = false;
    while (!reader.at_end()) {
        const auto tag = reader.varint();
        // A tag holds the field number above three bits of wire type: 0x3A is field 7,
        // length-delimited. Protobuf has no field 0.
        if (!tag || *tag >> 3 == 0) return not_a_model(path, "its framing is broken");
        const std::uint64_t field = *tag >> 3;
        const std::uint64_t wire_type = *tag & 7;
        // A known field counts only with its expected wire type, and if it is repeated the last
        // occurrence decides.
        if (field == kIrVersionField) has_version = wire_type == Varint;
        if (field == kGraphField) has_graph = wire_type == LengthDelimited;
        // Stays false for wire types the switch does not list, which rejects the file.
        bool framed = false;
        switch (wire_type) {
            case Varint: framed = reader.varint().has_value(); break;
            case Fixed64: framed = reader.skip(8); break;
            case Fixed32: framed = reader.skip(4); break;
            case LengthDelimited: {
                const auto length = reader.varint();
                framed = length && reader.skip(*length);
                break;
            }
        }
        if (!framed) return not_a_model(path, "it is cut short or its framing is broken");
    }
    if (!has_version || !has_graph) return not_a_model(path, "it has no version or no graph");
    return {};
}

}  // namespace

EngineResult<void> check_onnx_file(const fs::path& path) {
    const auto size = quenlix::size_of_file(path);
    auto file = quenlix::File::open(path, quenlix::OpenMode::Read);
    if (!size || !file) {
        return failure(EngineError::Kind::Io,
                       fmt::format("cannot read {}: {}", quenlix::to_utf8(path), !size ? size.error() : file.error()));
    }
    if (*size == 0) return not_a_model(path, "it is empty");

    // The identifier fills bytes 4 to 7, so a shorter file cannot have it and goes on to the
    // protobuf walk.
    std::array<char, 8> start{};
    if (*size >= start.size() && file->read(start).value_or(0) == start.size() &&
        std::string_view(start.data() + 4, 4) == kOrtIdentifier) {
        return {};
    }
    // Reading the identifier moved the file on, and the walk must begin at the first byte.
    if (!file->seek(0)) return failure(EngineError::Kind::Io, "cannot read " + quenlix::to_utf8(path));
    return check_model_proto(path, *file, *size);
}

// Models are tested for presence and then framing, the other files for presence alone. The first
// failure is returned, so the order of the lists decides which one is reported.
EngineResult<void> check_model_files(std::initializer_list<fs::path> onnx_files,
                                     std::initializer_list<fs::path> other_files) {
    for (const fs::path& file : onnx_files) {
        RETURN_IF_ERROR(require_path(file));
        RETURN_IF_ERROR(check_onnx_file(file));
    }
    for (const fs::path& file : other_files) RETURN_IF_ERROR(require_path(file));
    return {};
}

}  // namespace vocalith_engines
