/*
 * Builds GGUF headers from the inside out: numbers become raw bytes, strings get their length in
 * front, pairs add a key and a type, and the joined pairs follow a preamble that counts them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

// The pieces of a GGUF header as bytes. Nothing is checked, so that broken files can be made too.

namespace quenlix::testing::gguf {

enum ValueType : std::uint32_t { kU8 = 0, kU16 = 2, kI32 = 5, kBoolean = 7, kString = 8, kArray = 9, kU64 = 10 };

template <typename Number>
std::string raw(Number number) {
    // The width follows the argument's type and the byte order is the machine's, so callers must
    // pass exactly the type that the format has there.
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

inline std::string string(const std::string& text) {
    // "abc" becomes 11 bytes: the length 3 in 8 bytes, then the characters without a terminating
    // null.
    return raw<std::uint64_t>(text.size()) + text;
}

inline std::string pair(const std::string& key, std::uint32_t type, const std::string& value) {
    return string(key) + raw(type) + value;
}

inline std::string text(const std::string& key, const std::string& value) {
    return pair(key, kString, string(value));
}

inline std::string array(const std::string& key, std::uint32_t type, std::uint64_t count,
                         const std::string& elements = "") {
    // The count is written as given, whatever the elements hold.
    return pair(key, kArray, raw(type) + raw(count) + elements);
}

inline std::string texts(const std::string& key, const std::vector<std::string>& values) {
    std::string elements;
    for (const std::string& value : values) elements += string(value);
    return array(key, kString, values.size(), elements);
}

inline std::string preamble(std::uint64_t pairs, std::uint32_t version = 3) {
    return "GGUF" + raw(version) + raw<std::uint64_t>(0) + raw(pairs);
}

inline std::string header(const std::vector<std::string>& pairs) {
    return preamble(pairs.size()) + fmt::format("{}", fmt::join(pairs, ""));
}

}  // namespace quenlix::testing::gguf
