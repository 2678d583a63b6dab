#include "decoder.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "base/clock.h"
#include "base/text.h"
#include "logging.h"
#include "platform/time_slices.h"

namespace vocalith {
namespace {

using namespace std::chrono_literals;
/// whisper.cpp's times, and the step of its spectrogram.
using Frames = std::chrono::duration<std::int64_t, std::centi>;

/// whisper.cpp skips less than a tenth of a second, and reads beyond the end of a very short buffer.
constexpr AudioTime kShortestInput = 200ms;
constexpr AudioTime kWindow = 30s;
/// Told that the audio ends this far beyond its window, a decode of one window never thinks the end near.
constexpr Frames kBeyondTheWindow{11};
/// A run drops the prompt before a last window shorter than this, since the prompt confuses the decoder there.
constexpr Frames kShortLastWindow{500};
/// Its 32-bit indexes into the spectrogram overflow not far above this.
constexpr AudioTime kLongestInput = 24h;
constexpr int kFailedAndFreedTheState = -7;

whisper_full_params default_tuning() {
    auto tuning = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    tuning.print_progress = false;
    // Nobody dictates "[BLANK_AUDIO]" or "(music)".
    tuning.suppress_nst = true;
    // The prompt holds the user's vocabulary, which matters after the first half minute too.
    tuning.carry_initial_prompt = true;
    return tuning;
}

/// The fields that the extension and whisper.cpp have in common, in the same order.
auto tunable_fields(auto& extension) {
    return std::tie(extension.max_context_tokens, extension.temperature, extension.temperature_step,
                    extension.entropy_threshold, extension.log_probability_threshold, extension.no_speech_threshold,
                    extension.best_of, extension.max_initial_timestamp);
}

auto tunable_fields(whisper_full_params& tuning) {
    return std::tie(tuning.n_max_text_ctx, tuning.temperature, tuning.temperature_inc, tuning.entropy_thold,
                    tuning.logprob_thold, tuning.no_speech_thold, tuning.greedy.best_of, tuning.max_initial_ts);
}

Outcome<void> apply_extension(const vocalith_extension& header, Request& request) {
    if (header.kind != VOCALITH_EXTENSION_WHISPER) {
        return fail(VOCALITH_UNSUPPORTED_EXTENSION, "extension {} is not Whisper's", header.kind);
    }
    if (header.size != sizeof(vocalith_whisper_run_ext)) return fail(VOCALITH_BAD_RECORD_SIZE, "bad extension size");
    const auto& extension = reinterpret_cast<const vocalith_whisper_run_ext&>(header);
    if (!(extension.temperature >= 0 && extension.temperature <= 1 && extension.max_initial_timestamp <= 30)) {
        return fail(VOCALITH_UNSUPPORTED_OPTION, "the temperature or the initial timestamp is out of range");
    }
    if (extension.initial_prompt) request.prompt = extension.initial_prompt;
    tunable_fields(request.tuning) = tunable_fields(extension);
    request.condition_on_previous_text = extension.condition_on_previous_text;
    return {};
}

void group_words(Transcript& transcript) {
    for (std::size_t index = 0; index < transcript.tokens.size(); ++index) {
        Token& token = transcript.tokens[index];
        const bool starts_segment = index == 0 || transcript.tokens[index - 1].segment != token.segment;
        if (starts_segment || token.text.starts_with(' ')) {
            transcript.words.push_back({.start = token.start,
                                        .end = token.end,
                                        .segment = token.segment,
                                        .first_token = static_cast<std::int32_t>(index),
                                        .token_count = 0});
        }
        Word& word = transcript.words.back();
        word.text += token.text;
        word.end = std::max(word.end, token.end);
        ++word.token_count;
        token.word = static_cast<std::int32_t>(transcript.words.size() - 1);
    }
    for (Word& word : transcript.words) word.text.erase(0, word.text.size() - quenlix::trim_start(word.text).size());
}

/// The length of whisper.cpp's spectrogram of so many samples, not counting the silence it adds.
Frames spectrogram_length(std::size_t samples) {
    return Frames(1 + (static_cast<std::int64_t>(samples) - 200) / 160);
}

int to_milliseconds(AudioTime time) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(time).count());
}

}  // namespace

void set_default_tuning(vocalith_whisper_run_ext& extension) {
    auto tuning = default_tuning();
    tunable_fields(extension) = tunable_fields(tuning);
    extension.condition_on_previous_text = false;
}

Outcome<Request> Request::from(const vocalith_run_params& params, const Model& model) {
    Request request{.tuning = default_tuning()};

    if (params.language) {
        request.language = params.language;
        if (std::ranges::count(model.languages(), request.language) == 0) {
            return fail(VOCALITH_UNSUPPORTED_LANGUAGE, "the model does not know the language '{}'", request.language);
        }
    } else if (!model.is_multilingual()) {
        request.language = model.languages().front();
    }

    if (params.task != VOCALITH_TASK_TRANSCRIBE) {
        const bool into_english = !params.target_language || params.target_language == std::string_view("en");
        if (params.task != VOCALITH_TASK_TRANSLATE || !model.can_translate() || !into_english) {
            return fail(VOCALITH_UNSUPPORTED_TASK, "the model cannot translate as asked");
        }
        request.tuning.translate = true;
    }

    if (params.timestamps > VOCALITH_TIMESTAMPS_TOKEN) {
        return fail(VOCALITH_UNSUPPORTED_TIMESTAMPS, "there are no timestamps of kind {}", params.timestamps);
    }
    // Words are timed through their tokens, which costs some hundredths of the run: only for a caller that asks.
    request.tuning.token_timestamps =
        params.timestamps == VOCALITH_TIMESTAMPS_WORD || params.timestamps == VOCALITH_TIMESTAMPS_TOKEN;
    if (params.extension) RETURN_IF_ERROR(apply_extension(*params.extension, request));
    return request;
}

Outcome<void> Decoder::prepare() {
    if (!state_) state_.reset(whisper_init_state(model_.context()));
    if (!state_) return fail(VOCALITH_OUT_OF_MEMORY, "cannot allocate the decoder's working memory");
    return {};
}

std::vector<whisper_token> Decoder::tokenize(const std::string& text) const {
    // A token stands for one byte or more.
    std::vector<whisper_token> tokens(text.size());
    const int count = text.empty() ? 0 : whisper_tokenize(model_.context(), text.c_str(), tokens.data(), tokens.size());
    tokens.resize(std::max(count, 0));
    return tokens;
}

Outcome<Transcript> Decoder::decode(std::span<const float> samples, const Request& request, Reach reach) {
    const AudioTime length(samples.size());
    if (samples.empty()) return Transcript();
    if (length > kLongestInput) return fail(VOCALITH_INPUT_TOO_LONG, "{} samples are too many", samples.size());
    if (reach.start % Frames(1) != AudioTime() || reach.start >= length) {
        return fail(VOCALITH_INTERNAL_ERROR, "cannot decode from sample {}", reach.start.count());
    }
    RETURN_IF_ERROR(prepare());

    std::vector<float> padded;
    if (length < kShortestInput) {
        padded.assign(samples.begin(), samples.end());
        padded.resize(kShortestInput.count());
        samples = padded;
    }

    auto params = request.tuning;
    // Chosen for each pass, since the machine's load changes while a stream runs.
    const PassThreads threads = model_.pass_threads();
    params.n_threads = threads.count;
    // Threads that sleep at the barrier are let in sooner when they wake; those that spin through a run would only
    // have their turns cut short. Asked for before the threads start, since they take the decoding thread's slices.
    std::optional<ShortTimeSlices> slices;
    if (threads.waiting == Waiting::Sleeping) slices.emplace();
    const auto held = threads_.prepare(*state_, threads);
    params.language = request.language.c_str();
    std::vector<whisper_token> prompt = tokenize(request.prompt);
    if (!request.condition_on_previous_text) {
        // Room for the prompt, and for no text of an earlier window.
        params.n_max_text_ctx = prompt.empty() ? 0 : static_cast<int>(prompt.size()) + 1;
    }
    params.offset_ms = to_milliseconds(reach.start);
    const auto first_frame = std::chrono::duration_cast<Frames>(reach.start);
    if (first_frame > Frames() && first_frame + kShortLastWindow >= spectrogram_length(samples.size())) prompt.clear();
    params.prompt_tokens = prompt.data();
    params.prompt_n_tokens = static_cast<int>(prompt.size());

    int windows_begun = 0;
    if (reach.is_one_window) {
        params.duration_ms = to_milliseconds(kWindow + kBeyondTheWindow);
        // The timestamps after the last text then make a segment of their own, which tells where the next window
        // begins.
        params.print_special = true;
        params.encoder_begin_callback = [](whisper_context*, whisper_state*, void* count) {
            const bool is_first = (*static_cast<int*>(count))++ == 0;
            if (!is_first) drop_next_error_line();
            return is_first;
        };
        params.encoder_begin_callback_user_data = &windows_begun;
    }

    const auto start = quenlix::system_clock().now();
    const int error = whisper_full_with_state(model_.context(), state_.get(), params, samples.data(), samples.size());
    if (error == kFailedAndFreedTheState) std::ignore = state_.release();
    if (error != 0) return fail(VOCALITH_BACKEND_ERROR, "decoding failed with code {}", error);

    Transcript transcript = read_transcript(length, request.tuning.token_timestamps, reach.is_one_window);
    if (reach.is_one_window) transcript.next_window = next_window(reach.start);
    if (request.language.empty()) transcript.language = whisper_lang_str(whisper_full_lang_id_from_state(state_.get()));
    transcript.compute_time = quenlix::system_clock().now() - start;
    return transcript;
}

std::optional<AudioTime> Decoder::next_window(AudioTime start) const {
    // As whisper.cpp moves on after a window: to its last timestamp, or past the whole window when a single
    // timestamp closes the text.
    whisper_state* const state = state_.get();
    const int segment = whisper_full_n_segments_from_state(state) - 1;
    if (segment < 0) return std::nullopt;
    const whisper_token first_timestamp = whisper_token_beg(model_.context());
    const int count = whisper_full_n_tokens_from_state(state, segment);
    const auto token = [&](int offset) { return whisper_full_get_token_id_from_state(state, segment, offset); };

    AudioTime next;
    if (count == 0 || token(count - 1) <= first_timestamp) {
        // Only the segment after the last timestamp ends where the decoder moved on to.
        next = Frames(whisper_full_get_segment_t1_from_state(state, segment));
    } else if (count > 1 && token(count - 2) < first_timestamp) {
        next = start + kWindow;
    } else {
        next = start + Frames(2 * (token(count - 1) - first_timestamp));
    }
    if (next <= start) return std::nullopt;
    return next;
}

Transcript Decoder::read_transcript(AudioTime length, bool has_token_times, bool with_special_tokens) const {
    whisper_state* const state = state_.get();
    // The model's timestamps can lie in the padding behind the audio.
    const auto position = [&](std::int64_t time) { return std::clamp<AudioTime>(Frames(time), {}, length); };

    Transcript transcript;
    for (int index = 0; index < whisper_full_n_segments_from_state(state); ++index) {
        const auto kept = static_cast<std::int32_t>(transcript.segments.size());
        Segment segment{.start = position(whisper_full_get_segment_t0_from_state(state, index)),
                        .end = position(whisper_full_get_segment_t1_from_state(state, index)),
                        .first_token = static_cast<std::int32_t>(transcript.tokens.size())};
        for (int offset = 0; offset < whisper_full_n_tokens_from_state(state, index); ++offset) {
            const auto token = whisper_full_get_token_data_from_state(state, index, offset);
            if (token.id >= whisper_token_eot(model_.context())) continue;
            transcript.tokens.push_back({.id = static_cast<std::uint32_t>(token.id),
                                         .probability = token.p,
                                         .segment = kept,
                                         .text = whisper_token_to_str(model_.context(), token.id),
                                         .start = has_token_times ? position(token.t0) : segment.start,
                                         .end = has_token_times ? position(token.t1) : segment.end});
            segment.text += transcript.tokens.back().text;
            ++segment.token_count;
        }
        // The text that whisper.cpp writes is that of the tokens, and with special tokens it holds them too.
        if (!with_special_tokens) segment.text = whisper_full_get_segment_text_from_state(state, index);
        if (segment.text.empty()) continue;
        transcript.segments.push_back(std::move(segment));
    }
    if (has_token_times) group_words(transcript);
    return transcript;
}

}  // namespace vocalith
