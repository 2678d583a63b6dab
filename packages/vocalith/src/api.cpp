// The C functions: they check their arguments, call the C++ objects, and let no exception out.

#include <algorithm>
#include <memory>

#include "backend.h"
#include "logging.h"
#include "platform/library_path.h"
#include "session.h"

using namespace vocalith;

// The handles of the C interface are the C++ objects themselves, so a handle needs no cast to be
// used as its base and deleting it ends the whole object. This one adds no member or constructor
// and so stays an aggregate, which lets the load function build it with braces from a moved Model.
struct vocalith_model : Model {};
// The inherited constructors let a session be made straight from a model.
struct vocalith_session : Session {
    using Session::Session;
};

namespace {

// The one place where errors become status codes. It is noexcept, so what `work` throws must
// derive from std::exception: anything else would end the process here.
template <typename Work>
vocalith_status at_border(const Work& work) noexcept {
    try {
        const Outcome<void> outcome = work();
        if (outcome) return VOCALITH_OK;
        // An abort is what the caller asked for.
        const bool is_aborted = outcome.error().status == VOCALITH_ABORTED;
        // The caller gets only the status back, so the detail would be lost if it were not logged
        // here.
        write_log(is_aborted ? VOCALITH_LOG_DEBUG : VOCALITH_LOG_ERROR, outcome.error().detail.c_str());
        return outcome.error().status;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to come first; otherwise
        // a lack of memory would be reported as an internal error.
        return VOCALITH_OUT_OF_MEMORY;
    } catch (const std::exception& error) {
        write_log(VOCALITH_LOG_ERROR, error.what());
        return VOCALITH_INTERNAL_ERROR;
    }
}

// Tells records from other arguments at compile time: a type with a `size` member must also have
// the right size, while paths, handles and result pointers need only be non-null.
template <typename Argument>
Outcome<void> check_argument(const Argument* argument) {
    if (!argument) return fail(VOCALITH_INVALID_ARGUMENT, "an argument is null");
    if constexpr (requires { argument->size; }) {
        // The size must match exactly, neither smaller nor larger, so a caller has to run the
        // record's init function or set the size before passing it.
        if (argument->size != sizeof *argument) return fail(VOCALITH_BAD_RECORD_SIZE, "a record has the wrong size");
    }
    return {};
}

/// Runs `work` if none of the arguments is null or a record of another size.
template <typename Work>
vocalith_status checked(const Work& work, const auto*... arguments) noexcept {
    // The checks run inside the border too, so a refused argument is logged like any other error.
    // The callers' lambdas capture by reference and dereference their pointers only when `work`
    // runs, which is after these checks.
    return at_border([&]() -> Outcome<void> {
        // All the arguments are checked before the loop starts, and the first failure in the order
        // of the list is the one reported.
        for (const auto& outcome : {check_argument(arguments)...}) RETURN_IF_ERROR(outcome);
        // Work that returns nothing cannot fail except by throwing, so finishing it counts as
        // success.
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            return {};
        } else {
            return work();
        }
    });
}

template <typename Record>
void initialise(Record* record, Record defaults = {}) {
    if (!record) return;
    *record = defaults;
    // Set after the copy, which would otherwise overwrite it with the size in `defaults`, where
    // callers leave it at zero.
    record->size = sizeof *record;
}

// The count is 64 bits wide so that both the signed count of a run and the unsigned one of a
// stream fit unchanged: 3000000000 samples stay positive, and -1 is still seen as negative. A null
// pointer is accepted with a count of 0 and gives an empty span.
Outcome<std::span<const float>> sample_span(const float* samples, std::int64_t count) {
    if (count < 0 || (count > 0 && !samples)) return fail(VOCALITH_INVALID_ARGUMENT, "there are no such samples");
    return std::span(samples, count);
}

Outcome<void> check_backend(const vocalith_model_load_params& params) {
    // Comes first so that the next line compares with a real device. It also means that a backend
    // has to be loaded before any model.
    if (!cpu_device()) return fail(VOCALITH_BACKEND_ERROR, "no backend is loaded");
    // A null device leaves the choice to the library.
    if (params.device && params.device != cpu_device()) return fail(VOCALITH_INVALID_ARGUMENT, "unknown device");
    switch (params.backend) {
        case VOCALITH_BACKEND_AUTO:
        case VOCALITH_BACKEND_CPU:
        case VOCALITH_BACKEND_CPU_ACCEL: return {};
        default: return fail(VOCALITH_BACKEND_ERROR, "this library computes on the processor only");
    }
}

// A null session reads as one shared, empty result, so the getters built on this need no null
// check of their own. It is static because they hand out pointers into it.
const Session::Result& result_of(const vocalith_session* session) {
    static const Session::Result none;
    return session ? session->result() : none;
}

// Fills the fields one by one, which leaves the caller's `size` as it was.
void describe_abilities(const Abilities& abilities, vocalith_capabilities& capabilities) {
    capabilities.sample_rate = WHISPER_SAMPLE_RATE;
    capabilities.language_count = abilities.languages().size();
    // The record keeps a pointer and copies nothing. The check of a file's capabilities passes an
    // Abilities that ends with the call, so the list has to outlive that object.
    capabilities.languages = abilities.languages().data();
    capabilities.finest_timestamps = VOCALITH_TIMESTAMPS_TOKEN;
    capabilities.supports_language_detect = abilities.is_multilingual();
    capabilities.supports_translate = abilities.can_translate();
    capabilities.supports_streaming = abilities.can_stream();
    // The only target is English, the first of the languages.
    capabilities.target_language_count = abilities.can_translate() ? 1 : 0;
    // Set even where the count is 0, so a reader must go by the count.
    capabilities.target_languages = abilities.languages().data();
}

/// Of a segment, a word or a token.
vocalith_interval time_of(const auto& span) {
    return {to_milliseconds(span.start), to_milliseconds(span.end)};
}

/// The words of a segment follow one another, like its tokens.
vocalith_range words_of(const Transcript& transcript, std::int32_t segment) {
    const auto& words = transcript.words;
    // With words of the segments 0, 0, 1, 1, 1, 2, segment 1 starts at index 2 and ends before
    // index 5, which gives {2, 3}. A segment without words finds the end both times and gives {6,
    // 0}, an empty range.
    const auto first = std::ranges::find(words, segment, &Word::segment);
    const auto last = std::find_if(first, words.end(), [&](const Word& word) { return word.segment != segment; });
    return {static_cast<std::int32_t>(first - words.begin()), static_cast<std::int32_t>(last - first)};
}

}  // namespace

void vocalith_log_set(vocalith_log_callback callback, void* user_data) {
    set_log_callback(callback, user_data);
}
vocalith_status vocalith_init_backends_default() {
    // The path is worked out inside the lambda, so that an exception from it becomes a status as
    // well. An unknown path leaves an empty folder, which the loader refuses.
    return at_border([] { return load_cpu_backend(library_path().parent_path()); });
}
const char* vocalith_version() {
    return VOCALITH_VERSION;
}
const char* vocalith_status_string(vocalith_status status) {
    return describe_status(status);
}

// Records

void vocalith_device_info_init(vocalith_device_info* info) {
    initialise(info);
}
void vocalith_model_load_params_init(vocalith_model_load_params* params) {
    initialise(params);
}
void vocalith_capabilities_init(vocalith_capabilities* capabilities) {
    initialise(capabilities);
}
void vocalith_session_params_init(vocalith_session_params* params) {
    initialise(params);
}
void vocalith_segment_init(vocalith_segment* segment) {
    initialise(segment);
}
void vocalith_word_init(vocalith_word* word) {
    initialise(word);
}
void vocalith_token_init(vocalith_token* token) {
    initialise(token);
}
void vocalith_speaker_segment_init(vocalith_speaker_segment* segment) {
    initialise(segment);
}
void vocalith_timings_init(vocalith_timings* timings) {
    initialise(timings);
}
void vocalith_stream_params_init(vocalith_stream_params* params) {
    initialise(params);
}
void vocalith_stream_update_init(vocalith_stream_update* update) {
    initialise(update);
}
void vocalith_stream_text_init(vocalith_stream_text* text) {
    initialise(text);
}

void vocalith_run_params_init(vocalith_run_params* params) {
    // Fields not named here are zero, and `size` is filled in after the copy.
    initialise(params, {.timestamps = VOCALITH_TIMESTAMPS_AUTO, .reserved_c = -1});
}

void vocalith_whisper_run_ext_init(vocalith_whisper_run_ext* extension) {
    // The size sits in the nested extension header together with the kind, so `initialise`, which
    // sets a `size` of the record itself, does not fit here.
    if (!extension) return;
    *extension = {.extension = {sizeof *extension, VOCALITH_EXTENSION_WHISPER}};
    // Has to follow the assignment, which resets every other field.
    set_default_tuning(*extension);
}

void vocalith_sortformer_stream_ext_init(vocalith_sortformer_stream_ext* extension) {
    if (extension) *extension = {.extension = {sizeof *extension, VOCALITH_EXTENSION_SORTFORMER}};
}

// Devices

int32_t vocalith_device_count() {
    // Stays 0 until a backend has been loaded.
    return cpu_device() ? 1 : 0;
}
vocalith_device* vocalith_device_get(uint32_t index) {
    return index == 0 ? cpu_device() : nullptr;
}

vocalith_status vocalith_device_get_info(vocalith_device* device, vocalith_device_info* info) {
    // Only the record is checked here; a null device is refused by describe_device, as an unknown
    // one.
    return checked([&] { return describe_device(device, *info); }, info);
}

// Models

vocalith_status vocalith_model_load_file(const char* path, const vocalith_model_load_params* params,
                                         vocalith_model** model) {
    const auto load = [&]() -> Outcome<void> {
        // Comes before the file is opened, so a missing backend or a wrong device costs no load.
        RETURN_IF_ERROR(check_backend(*params));
        // The caller's pointer is written only after this has succeeded, so a failed load leaves
        // it as it was.
        ASSIGN_OR_RETURN(Model loaded, Model::load(quenlix::path_from_utf8(path)));
        *model = new vocalith_model{std::move(loaded)};
        return {};
    };
    return checked(load, path, params, model);
}

vocalith_status vocalith_model_check_file(const char* path) {
    const auto check = [&]() -> Outcome<void> {
        // Keeps only the error; the abilities found on the way are dropped. Unlike a load, this
        // does not ask for a backend first.
        RETURN_IF_ERROR(Model::check(quenlix::path_from_utf8(path)));
        return {};
    };
    return checked(check, path);
}

vocalith_status vocalith_model_check_file_capabilities(const char* path, vocalith_capabilities* capabilities) {
    const auto check = [&]() -> Outcome<void> {
        ASSIGN_OR_RETURN(const Abilities abilities, Model::check(quenlix::path_from_utf8(path)));
        // Reached only if the file passed, so the record is untouched on failure.
        describe_abilities(abilities, *capabilities);
        return {};
    };
    return checked(check, path, capabilities);
}

uint8_t vocalith_loads_file_format(uint32_t format) {
    return format == VOCALITH_FILE_FORMAT_GGML ? 1 : 0;
}

// A null model is allowed, since deleting null does nothing.
void vocalith_model_free(vocalith_model* model) {
    delete model;
}
const char* vocalith_model_backend(const vocalith_model* model) {
    return model ? kCpuBackendName : nullptr;
}
const char* vocalith_model_arch_string(const vocalith_model* model) {
    return model ? "whisper" : nullptr;
}
const char* vocalith_model_variant_string(const vocalith_model* model) {
    return model ? model->variant() : nullptr;
}
vocalith_device* vocalith_model_device(const vocalith_model* model) {
    return model ? cpu_device() : nullptr;
}

uint8_t vocalith_model_supports(const vocalith_model* model, uint32_t feature) {
    // A null model supports nothing, and the truth value becomes 1 or 0.
    return model && feature == VOCALITH_FEATURE_INITIAL_PROMPT;
}

vocalith_status vocalith_model_get_capabilities(const vocalith_model* model, vocalith_capabilities* capabilities) {
    // A null model is an error here, unlike in the getters above, which return null for it.
    return checked([&] { describe_abilities(*model, *capabilities); }, model, capabilities);
}

// Sessions

vocalith_status vocalith_session_init(vocalith_model* model, const vocalith_session_params* params,
                                      vocalith_session** session) {
    const auto open = [&]() -> Outcome<void> {
        // The smart pointer owns the session until `prepare` has succeeded, so a failure there
        // destroys it and the caller's pointer is not written.
        auto opened = std::make_unique<vocalith_session>(*model);
        RETURN_IF_ERROR(opened->prepare());
        *session = opened.release();
        return {};
    };
    return checked(open, model, params, session);
}

void vocalith_session_free(vocalith_session* session) {
    delete session;
}

vocalith_status vocalith_run(vocalith_session* session, const float* samples, int32_t count,
                             const vocalith_run_params* params) {
    const auto run = [&]() -> Outcome<void> {
        // Refuses a negative count, or null samples with a positive one, before the session sees
        // them.
        ASSIGN_OR_RETURN(const auto audio, sample_span(samples, count));
        return session->run(audio, *params);
    };
    return checked(run, session, params);
}

// Results. Whisper tells no speakers apart, so that list is always empty.

int32_t vocalith_n_segments(const vocalith_session* session) {
    return result_of(session).transcript.segments.size();
}
int32_t vocalith_n_words(const vocalith_session* session) {
    return result_of(session).transcript.words.size();
}
int32_t vocalith_n_tokens(const vocalith_session* session) {
    return result_of(session).transcript.tokens.size();
}
int32_t vocalith_n_speaker_segments(const vocalith_session*) {
    return 0;
}
const char* vocalith_full_text(const vocalith_session* session) {
    // The pointer leads into the session's own result, so it holds only while that string is
    // neither changed nor destroyed.
    return result_of(session).full_text.c_str();
}
const char* vocalith_raw_text(const vocalith_session* session) {
    return result_of(session).raw_text.c_str();
}

const char* vocalith_detected_language(const vocalith_session* session) {
    return result_of(session).transcript.language.c_str();
}

uint32_t vocalith_returned_timestamp_kind(const vocalith_session* session) {
    const Transcript& transcript = result_of(session).transcript;
    // Judged by what the result holds, not by what the run asked for: words mean token times,
    // segments without words mean segment times, and an empty transcript means none.
    if (!transcript.words.empty()) return VOCALITH_TIMESTAMPS_TOKEN;
    return transcript.segments.empty() ? VOCALITH_TIMESTAMPS_NONE : VOCALITH_TIMESTAMPS_SEGMENT;
}

vocalith_status vocalith_get_segment(const vocalith_session* session, uint32_t index, vocalith_segment* segment) {
    const Transcript& transcript = result_of(session).transcript;
    // Checked ahead of the record, so a bad index returns without a log entry even if the record
    // is null too. A null session has no segments, so every index is refused.
    if (index >= transcript.segments.size()) return VOCALITH_INVALID_ARGUMENT;
    const auto fill = [&] {
        const Segment& found = transcript.segments[index];
        segment->time = time_of(found);
        // Searched for among the words at each call, whereas a segment stores the range of its
        // tokens.
        segment->words = words_of(transcript, static_cast<std::int32_t>(index));
        segment->tokens = {found.first_token, found.token_count};
        segment->text = found.text.c_str();
    };
    return checked(fill, segment);
}

vocalith_status vocalith_get_word(const vocalith_session* session, uint32_t index, vocalith_word* word) {
    const auto& words = result_of(session).transcript.words;
    if (index >= words.size()) return VOCALITH_INVALID_ARGUMENT;
    const auto fill = [&] {
        // The assignment below replaces the whole record, so it passes the record's own `size`
        // back in; without that the record would fail the size check at its next use.
        const Word& found = words[index];
        *word = {word->size,
                 time_of(found),
                 {found.first_token, found.token_count},
                 static_cast<uint32_t>(found.segment),
                 found.text.c_str()};
    };
    return checked(fill, word);
}

vocalith_status vocalith_get_token(const vocalith_session* session, uint32_t index, vocalith_token* token) {
    const auto& tokens = result_of(session).transcript.tokens;
    if (index >= tokens.size()) return VOCALITH_INVALID_ARGUMENT;
    const auto fill = [&] {
        // As with a word, the record is replaced whole and keeps its `size`.
        const Token& found = tokens[index];
        *token = {token->size,   found.id,   found.probability, time_of(found),
                  found.segment, found.word, found.text.c_str()};
    };
    return checked(fill, token);
}

vocalith_status vocalith_get_speaker_segment(const vocalith_session*, uint32_t, vocalith_speaker_segment*) {
    // The list of speakers is empty, so no index is valid.
    return VOCALITH_INVALID_ARGUMENT;
}

vocalith_status vocalith_get_timings(const vocalith_session* session, vocalith_timings* timings) {
    const auto fill = [&] {
        // The session can be used directly, because `checked` has already refused a null one.
        timings->audio_ms = to_milliseconds(session->result().audio);
        timings->compute_ms = to_milliseconds(session->result().transcript.compute_time);
    };
    return checked(fill, session, timings);
}

// Streams

vocalith_status vocalith_stream_begin(vocalith_session* session, const vocalith_run_params* run_params,
                                      const vocalith_stream_params* stream_params) {
    // The stream parameters must be there and have the right size, although only the run
    // parameters reach the session.
    return checked([&] { return session->begin_stream(*run_params); }, session, run_params, stream_params);
}

vocalith_status vocalith_stream_feed(vocalith_session* session, const float* samples, uint32_t count,
                                     vocalith_stream_update* update) {
    const auto feed = [&]() -> Outcome<void> {
        // An unsigned count is never negative, so this refuses only null samples with a count
        // above 0. Feeding nothing is allowed.
        ASSIGN_OR_RETURN(const auto audio, sample_span(samples, count));
        return session->feed_stream(audio, *update);
    };
    return checked(feed, session, update);
}

vocalith_status vocalith_stream_get_text(const vocalith_session* session, vocalith_stream_text* text) {
    const auto fill = [&] {
        // The names bind by position and must match the number of members, which is why the
        // revision is listed. Reordering members of the same type would swap the texts without an
        // error from the compiler.
        const auto& [full, committed, tentative, revision] = session->live_text();
        *text = {text->size,       full.c_str(),      full.size(),     committed.c_str(),
                 committed.size(), tentative.c_str(), tentative.size()};
    };
    return checked(fill, session, text);
}

vocalith_status vocalith_stream_finalize(vocalith_session* session, vocalith_stream_update* update) {
    return checked([&] { return session->finalize_stream(*update); }, session, update);
}

vocalith_status vocalith_stream_reset(vocalith_session* session) {
    // This call and the two below return nothing from the session, so they succeed unless the
    // session is null or something throws.
    return checked([&] { session->reset_stream(); }, session);
}

vocalith_status vocalith_stream_stop_previews(vocalith_session* session) {
    return checked([&] { session->stop_previews(); }, session);
}

vocalith_status vocalith_stream_abort(vocalith_session* session) {
    return checked([&] { session->abort_stream(); }, session);
}
