#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vocalith.h"

namespace vocalith_binding {

enum class TimestampKind { None, Auto, Segment, Word, Token };

struct RunResult {
    struct Segment {
        std::string text;
        vocalith_interval time;
        vocalith_range words;
        vocalith_range tokens;
        std::uint32_t speaker;
    };

    struct Token {
        std::string text;
        std::uint32_t id;
        float probability;
        vocalith_interval time;
        std::int32_t segment;
        std::int32_t word;
    };

    /// A copy of what the session holds from its last run or stream.
    static RunResult read(const vocalith_session* session);

    std::string full_text;
    std::optional<std::string> detected_language;
    TimestampKind timestamp_kind = TimestampKind::None;
    std::vector<Segment> segments;
    std::vector<Token> tokens;
};

}  // namespace vocalith_binding
