#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vocalith {

/// A length of audio, or a position in it.
using AudioTime = std::chrono::duration<std::int64_t, std::ratio<1, 16000>>;

struct Token {
    std::uint32_t id;
    float probability;
    std::int32_t segment;
    /// Bytes, which need not be whole characters.
    std::string text;
    /// Those of its segment, unless token times were asked for.
    AudioTime start{};
    AudioTime end{};
    /// -1 without token times.
    std::int32_t word = -1;
};

/// Tokens from one that begins with a space up to the next such, as whisper.cpp itself splits words.
struct Word {
    AudioTime start;
    AudioTime end;
    /// Without the space before it.
    std::string text;
    std::int32_t segment;
    std::int32_t first_token;
    std::int32_t token_count;
};

struct Segment {
    AudioTime start;
    AudioTime end;
    /// With the space that separates it from the segment before.
    std::string text;
    std::int32_t first_token = 0;
    std::int32_t token_count = 0;
};

/// What one pass over some audio yields.
struct Transcript {
    std::vector<Segment> segments;
    std::vector<Token> tokens;
    /// Empty unless token times were asked for.
    std::vector<Word> words;
    /// Empty unless it was detected.
    std::string language;
    std::chrono::steady_clock::duration compute_time{};
    /// After one window, where a run over all of the audio would decode next, if the decoder's output tells.
    std::optional<AudioTime> next_window;
};

}  // namespace vocalith
