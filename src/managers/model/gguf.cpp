/*
 * Reads the key/value pairs at the start of a GGUF file and keeps the few that describe a speech
 * model. read_kept_values checks the preamble and then walks the pairs in file order through one
 * HeaderReader. No pair states its own length, so even an unwanted value must be stepped over by
 * its type to reach the next key. Counts and lengths come from the file and are held against
 * limits before use. A failure anywhere drops what was read, and the caller gets a default
 * GgufMetadata.
 */
#include "managers/model/gguf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <variant>

#include "base/file.h"
#include "base/text.h"

namespace quenlix {
namespace {

constexpr std::size_t kFirstWindow = 64 << 10;
// Also the furthest that the walk can reach into a file: a pair that ends beyond 16 MiB makes the
// whole read fail.
constexpr std::size_t kLargestWindow = 16 << 20;
constexpr std::uint64_t kMostPairs = 1'000'000;
constexpr std::uint64_t kLongestArray = 1 << 24;
constexpr std::uint64_t kLongestKeptArray = 4096;

constexpr auto kSpeechArchitectures = std::to_array<std::string_view>(
    {"whisper",    "qwen3_asr",      "voxtral",     "voxtral_realtime",    "cohere",      "cohere_asr",
     "canary",     "canary_qwen",    "moonshine",   "moonshine_streaming", "sensevoice",  "gigaam",
     "granite",    "granite_speech", "granite_nar", "granite_speech_nar",  "funasr_nano", "medasr",
     "sortformer", "parakeet",       "moss"});

constexpr std::string_view kName = "general.name";
constexpr std::string_view kArchitecture = "general.architecture";
constexpr std::string_view kVariant = "stt.variant";
constexpr std::string_view kLanguages = "general.languages";
constexpr std::string_view kStreaming = "stt.capability.streaming";
constexpr std::string_view kTranslate = "stt.capability.translate";
constexpr std::string_view kLanguageDetection = "stt.capability.lang_detect";
constexpr std::array kKeptKeys{kName, kArchitecture, kVariant, kLanguages, kStreaming, kTranslate, kLanguageDetection};

/// Numbered as in the file.
enum class ValueType : std::uint32_t { U8, I8, U16, I16, U32, I32, F32, Boolean, String, Array, U64, I64, F64 };

/// What a value is to us: a flag, a text, a list of texts, or of no use.
using GgufValue = std::variant<std::monostate, bool, std::string, std::vector<std::string>>;
using KeptValues = std::map<std::string_view, GgufValue>;

/// Reads forward through the start of a file, of which it loads only about as much as is asked for.
class HeaderReader {
public:
    explicit HeaderReader(File file) : file_(std::move(file)) {}

    /// The view lasts until the next read.
    Result<std::string_view> bytes(std::uint64_t count) {
        // position_ never passes kLargestWindow, so this subtraction cannot wrap, and a huge count
        // is refused before it could overflow the sum below.
        if (count > kLargestWindow - position_) return fail("header too long");
        const std::size_t end = position_ + count;
        if (end > window_.size()) RETURN_IF_ERROR(grow_window(end));
        // The exchange moves position_ on and yields the old one, where the view begins.
        return std::string_view(window_).substr(std::exchange(position_, end), count);
    }

    template <typename Number>
    Result<Number> number() {
        // The file's numbers are little-endian and are copied byte for byte. memcpy is needed
        // because they may lie at any alignment.
        static_assert(std::endian::native == std::endian::little);
        ASSIGN_OR_RETURN(const auto raw, bytes(sizeof(Number)));
        Number value;
        std::memcpy(&value, raw.data(), sizeof value);
        return value;
    }

    Result<std::string_view> string() {
        ASSIGN_OR_RETURN(const auto length, number<std::uint64_t>());
        return bytes(length);
    }

private:
    Result<void> grow_window(std::size_t needed) {
        const std::size_t loaded = window_.size();
        // The first read of 4 bytes loads 65'536. If byte 70'000 is needed next, the window
        // doubles to 131'072. The upper clamp cannot cut below `needed`, which bytes() has already
        // limited.
        window_.resize(std::clamp(std::max(2 * loaded, needed), kFirstWindow, kLargestWindow));
        ASSIGN_OR_RETURN(const auto count, file_.read(std::span(window_).subspan(loaded)));
        // A short file fills less than was asked for, which is an error only if the needed bytes
        // are missing.
        window_.resize(loaded + count);
        if (window_.size() < needed) return fail("file is truncated");
        return {};
    }

    File file_;
    // Holds the file from byte 0 on and drops nothing, so position_ is also the offset in the
    // file. Growing may move it, which is what ends earlier views.
    std::string window_;
    std::size_t position_ = 0;
};

Result<std::uint64_t> size_of_scalar(ValueType type) {
    using enum ValueType;
    switch (type) {
        case U8:
        case I8:
        case Boolean: return 1;
        case U16:
        case I16: return 2;
        case U32:
        case I32:
        case F32: return 4;
        case U64:
        case I64:
        case F64: return 8;
        // Callers deal with an outer Array and with String themselves, so Array arrives here only
        // as an element type.
        case Array: return fail("nested arrays are not allowed");
        // Any 32-bit number in the file can arrive as a ValueType, including ones without a name.
        default: return fail("unknown value type");
    }
}

Result<void> skip_elements(HeaderReader& reader, ValueType type, std::uint64_t count) {
    if (type == ValueType::String) {
        // Each string carries its own length, so they can only be passed one at a time.
        for (; count > 0; --count) RETURN_IF_ERROR(reader.string());
    } else {
        ASSIGN_OR_RETURN(const auto size, size_of_scalar(type));
        // Cannot overflow: at most 16'777'216 elements of 8 bytes make 134'217'728, and bytes()
        // refuses whatever goes beyond its window.
        RETURN_IF_ERROR(reader.bytes(size * count));
    }
    return {};
}

Result<void> skip_value(HeaderReader& reader, ValueType type) {
    if (type != ValueType::Array) return skip_elements(reader, type, 1);
    ASSIGN_OR_RETURN(const auto element_type, reader.number<ValueType>());
    ASSIGN_OR_RETURN(const auto count, reader.number<std::uint64_t>());
    if (count > kLongestArray) return fail("array length too large");
    return skip_elements(reader, element_type, count);
}

Result<GgufValue> read_array(HeaderReader& reader) {
    ASSIGN_OR_RETURN(const auto element_type, reader.number<ValueType>());
    ASSIGN_OR_RETURN(const auto count, reader.number<std::uint64_t>());
    if (count > kLongestKeptArray) return fail("stored array length too large");

    std::vector<std::string> texts;
    if (element_type != ValueType::String) {
        RETURN_IF_ERROR(skip_elements(reader, element_type, count));
        // An empty array counts as an empty list whatever its element type. A filled one of
        // another type has no value for us, but had to be skipped to reach the next key.
        return count == 0 ? GgufValue(texts) : GgufValue();
    }
    while (texts.size() < count) {
        ASSIGN_OR_RETURN(const auto text, reader.string());
        texts.push_back(to_valid_utf8(text));
    }
    return texts;
}

Result<GgufValue> read_value(HeaderReader& reader, ValueType type) {
    using enum ValueType;
    if (type == Array) return read_array(reader);
    if (type == String) {
        ASSIGN_OR_RETURN(const auto text, reader.string());
        return to_valid_utf8(text);
    }
    ASSIGN_OR_RETURN(const auto size, size_of_scalar(type));
    ASSIGN_OR_RETURN(const auto raw, reader.bytes(size));
    // Flags may be stored as integers of 8 or 32 bits: a U32 of 1 has a byte that is not zero and
    // gives true. Other numbers are consumed but give no value.
    const bool is_flag = type == Boolean || type == U8 || type == I8 || type == U32 || type == I32;
    return is_flag ? GgufValue(raw.find_first_not_of('\0') != raw.npos) : GgufValue();
}

/// Returns the count of key/value pairs.
Result<std::uint64_t> read_preamble(HeaderReader& reader) {
    ASSIGN_OR_RETURN(const auto magic, reader.bytes(4));
    if (magic != "GGUF") return fail("not a GGUF file");
    ASSIGN_OR_RETURN(const auto version, reader.number<std::uint32_t>());
    if (version != 2 && version != 3) return fail("unsupported version");
    RETURN_IF_ERROR(reader.number<std::uint64_t>());  // The count of tensors.
    ASSIGN_OR_RETURN(const auto pairs, reader.number<std::uint64_t>());
    if (pairs > kMostPairs) return fail("too many keys");
    return pairs;
}

Result<KeptValues> read_kept_values(const fs::path& path) {
    // Opening a pipe would wait for ever.
    if (!is_file(path)) return fail("not a file");
    ASSIGN_OR_RETURN(auto file, File::open(path, OpenMode::Read));
    HeaderReader reader(std::move(file));
    ASSIGN_OR_RETURN(auto pairs, read_preamble(reader));

    KeptValues values;
    // Ends early once each kept key has been seen, which spares reading the rest of the header. A
    // key that comes twice before that overwrites its value and is counted once.
    for (; pairs > 0 && values.size() < kKeptKeys.size(); --pairs) {
        ASSIGN_OR_RETURN(const auto key, reader.string());
        // Must come before the type is read, as that may move the window under `key`. The map is
        // keyed by the constant found here, which outlives the reader.
        const auto kept_key = std::ranges::find(kKeptKeys, key);
        ASSIGN_OR_RETURN(const auto type, reader.number<ValueType>());
        if (kept_key == kKeptKeys.end()) {
            RETURN_IF_ERROR(skip_value(reader, type));
        } else {
            ASSIGN_OR_RETURN(values[*kept_key], read_value(reader, type));
        }
    }
    return values;
}

template <typename T>
std::optional<T> take(KeptValues& values, std::string_view key) {
    // A missing key is inserted as an empty value, so it gives none, just as a value of another
    // type does. The value is moved out, so each key can be taken once.
    if (T* value = std::get_if<T>(&values[key])) return std::move(*value);
    return std::nullopt;
}

}  // namespace

GgufMetadata read_gguf_metadata(const fs::path& path) {
    auto values = read_kept_values(path);
    if (!values) return {};
    const auto architecture = take<std::string>(*values, kArchitecture);
    // An architecture outside the list changes only the status; the values read are returned all
    // the same.
    const bool is_speech = architecture && std::ranges::count(kSpeechArchitectures, *architecture) > 0;
    return {.name = take<std::string>(*values, kName),
            .architecture = architecture,
            .variant = take<std::string>(*values, kVariant),
            .languages = take<std::vector<std::string>>(*values, kLanguages),
            .streaming = take<bool>(*values, kStreaming),
            .translate = take<bool>(*values, kTranslate),
            .lang_detect = take<bool>(*values, kLanguageDetection),
            .status = is_speech ? GgufStatus::Recognised : GgufStatus::Unrecognised};
}

}  // namespace quenlix
