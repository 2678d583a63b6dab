/*
 * Holds a transcription as owned C++ strings and vectors. Segments, words and tokens point to one
 * another by library ranges and by number instead of by pointer, so a result can be copied or
 * moved without fixing up links.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vocalith.h"

namespace vocalith_binding {

enum class TimestampKind { None, Auto, Segment, Word, Token };

/// What the session holds from its last run or stream. The numbers are copied as the library gives them.
struct RunResult {
    struct Segment {
        std::string text;
        vocalith_interval time;
        vocalith_range words;
        vocalith_range tokens;
        std::uint32_t speaker;
    };

    struct SpeakerSegment {
        vocalith_interval time;
        std::uint32_t speaker;
        float confidence;
    };

    struct Word {
        std::string text;
        vocalith_interval time;
        vocalith_range tokens;
        std::uint32_t segment;
    };

    struct Token {
        std::string text;
        std::uint32_t id;
        float probability;
        vocalith_interval time;
        // Signed, as is the word below, while the segment of a Word is unsigned: the type leaves
        // room for a negative number here.
        std::int32_t segment;
        std::int32_t word;
    };

    struct Timings {
        std::int64_t audio_ms;
        std::int64_t compute_ms;
    };

    static RunResult read(const vocalith_session* session);

    std::string full_text;
    std::string raw_text;
    // Empty optional and empty string are different answers, so test for presence first.
    std::optional<std::string> detected_language;
    TimestampKind timestamp_kind = TimestampKind::None;
    std::vector<Segment> segments;
    std::vector<SpeakerSegment> speaker_segments;
    std::vector<Word> words;
    std::vector<Token> tokens;
    // The braces zero both times, which have no initializers of their own.
    Timings timings{};
};

}  // namespace vocalith_binding
