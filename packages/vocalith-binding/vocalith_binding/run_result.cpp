#include "vocalith_binding/run_result.h"

#include "vocalith_binding/marshalling.h"

namespace vocalith_binding {
namespace {

RunResult::Segment copy(const vocalith_segment& segment) {
    return {copy_text(segment.text), segment.time, segment.words, segment.tokens, segment.speaker};
}

RunResult::SpeakerSegment copy(const vocalith_speaker_segment& segment) {
    return {segment.time, segment.speaker, segment.confidence};
}

RunResult::Word copy(const vocalith_word& word) {
    return {copy_text(word.text), word.time, word.tokens, word.segment};
}

RunResult::Token copy(const vocalith_token& token) {
    return {copy_text(token.text), token.id, token.probability, token.time, token.segment, token.word};
}

template <typename Record>
auto read_list(const vocalith_session* session, std::int32_t count, void (*initialise)(Record*),
               vocalith_status (*get)(const vocalith_session*, std::uint32_t, Record*)) {
    std::vector<decltype(copy(Record()))> list;
    for (std::int32_t index = 0; index < count; ++index) {
        Record record = new_record(initialise);
        get(session, index, &record);
        list.push_back(copy(record));
    }
    return list;
}

TimestampKind read_timestamp_kind(const vocalith_session* session) {
    const std::uint32_t kind = vocalith_returned_timestamp_kind(session);
    return kind <= VOCALITH_TIMESTAMPS_TOKEN ? static_cast<TimestampKind>(kind) : TimestampKind::None;
}

RunResult::Timings read_timings(const vocalith_session* session) {
    vocalith_timings timings = new_record(vocalith_timings_init);
    vocalith_get_timings(session, &timings);
    return {timings.audio_ms, timings.compute_ms};
}

}  // namespace

RunResult RunResult::read(const vocalith_session* session) {
    const std::int32_t segment_count = vocalith_n_segments(session);
    const std::int32_t word_count = vocalith_n_words(session);
    const std::int32_t token_count = vocalith_n_tokens(session);
    const std::int32_t speaker_segment_count = vocalith_n_speaker_segments(session);
    // Designated initialisers run in order, which is the order in which the library is asked.
    return {
        .full_text = copy_text(vocalith_full_text(session)),
        .raw_text = copy_text(vocalith_raw_text(session)),
        .detected_language = copy_nonempty_text(vocalith_detected_language(session)),
        .timestamp_kind = read_timestamp_kind(session),
        .segments = read_list(session, segment_count, vocalith_segment_init, vocalith_get_segment),
        .speaker_segments =
            read_list(session, speaker_segment_count, vocalith_speaker_segment_init, vocalith_get_speaker_segment),
        .words = read_list(session, word_count, vocalith_word_init, vocalith_get_word),
        .tokens = read_list(session, token_count, vocalith_token_init, vocalith_get_token),
        .timings = read_timings(session),
    };
}

}  // namespace vocalith_binding
