/*
 * Implements the native library's C functions with answers taken from the living ScriptedVocalith,
 * which they reach through one global pointer. Functions that do work, such as load, run and feed,
 * pass through `call()`, which records them and lets `on_call` choose the status; plain queries
 * answer from the script's fields unrecorded, and the reading of result records goes to the
 * separate list `reads`. A session keeps its own text and its place in the scripted pieces, so
 * that the strings it hands out belong to it.
 */
#include "support/vocalith/scripted_vocalith.h"

#include <algorithm>
#include <optional>

#include <fmt/core.h>

using quenlix::testing::ScriptedVocalith;

struct vocalith_model {};

struct vocalith_session {
    // Unset until a run or a finalized stream gives a text, and read as null then, which differs
    // from an empty text.
    std::optional<std::string> result;
    std::size_t pieces_committed = 0;
    std::string full;
    std::string committed;
    std::string tentative;
};

namespace {

// Set by the constructor and cleared by the destructor. The functions below use it unchecked, so a
// script must be alive for as long as they are called, the freeing of models and sessions
// included, and only one at a time.
ScriptedVocalith* script = nullptr;

vocalith_status call(std::string_view name, const std::string& details = {}) {
    // Recorded before `on_call` runs, so a test can already see a call that blocks or throws
    // there. The lock is gone by then, which lets other threads go on recording.
    script->recorded.lock()->push_back(std::string(name) + details);
    return script->on_call(name);
}

const char* or_dash(const char* text) {
    return text ? text : "-";
}

std::string describe(const vocalith_run_params& params) {
    // An extension, when there is one, is read as Whisper's without looking at its kind.
    const auto* whisper = reinterpret_cast<const vocalith_whisper_run_ext*>(params.extension);
    return fmt::format(" task={} language={} target={} prompt={}", params.task, or_dash(params.language),
                       or_dash(params.target_language), or_dash(whisper ? whisper->initial_prompt : nullptr));
}

// A handle is the address of an element of `script->devices`, so that vector mustn't grow or
// shrink while a handle is in use.
const ScriptedVocalith::Device* device_of(const vocalith_device* handle) {
    return reinterpret_cast<const ScriptedVocalith::Device*>(handle);
}

// Needs a piece that is still uncommitted. With the pieces "live" and " text", the first call
// gives committed "live", tentative " text" and full "live text"; the second gives committed "live
// text", an empty tentative and the same full text.
void commit_piece(vocalith_session& session) {
    const auto& pieces = script->stream_pieces;
    session.committed += pieces[session.pieces_committed++];
    session.tentative = session.pieces_committed < pieces.size() ? pieces[session.pieces_committed] : "";
    session.full = session.committed + session.tentative;
}

template <typename Record>
vocalith_status read_record(std::string_view name, const std::vector<Record>& records, std::uint32_t index,
                            Record& record) {
    // Noted before the lookup, so an index past the end is on the list too when `at()` throws for
    // it.
    script->reads.lock()->push_back(fmt::format("{} {}", name, index));
    record = records.at(index);
    return VOCALITH_OK;
}

}  // namespace

ScriptedVocalith::ScriptedVocalith() {
    script = this;
}
ScriptedVocalith::~ScriptedVocalith() {
    script = nullptr;
}

void ScriptedVocalith::fail(std::string call, vocalith_status status) {
    // Replaces the whole of `on_call`: a second `fail()` lifts the first. The name must match
    // exactly, so failing "feed" leaves "empty feed" working.
    on_call = [=](std::string_view name) -> vocalith_status { return name == call ? status : 0; };
}

// Matches by prefix: "free" counts both "free model" and "free session", while "feed" doesn't
// count "empty feed".
std::size_t ScriptedVocalith::count(std::string_view name) const {
    return std::ranges::count_if(calls(), [&](const std::string& call) { return call.starts_with(name); });
}

// Matches by prefix too, and returns an empty string when there was no such call.
std::string ScriptedVocalith::last(std::string_view name) const {
    std::string found;
    for (const auto& call : calls()) {
        if (call.starts_with(name)) found = call;
    }
    return found;
}

void vocalith_log_set(vocalith_log_callback callback, void*) {
    script->log_callback = callback;
}
vocalith_status vocalith_init_backends_default() {
    return call("init");
}
const char* vocalith_status_string(vocalith_status status) {
    // Null for 40 and above lets a test see how a status without a text is handled.
    return status < 40 ? "scripted" : nullptr;
}
int32_t vocalith_device_count() {
    return script->devices.size();
}
vocalith_device* vocalith_device_get(uint32_t index) {
    return reinterpret_cast<vocalith_device*>(&script->devices[index]);
}

vocalith_status vocalith_device_get_info(vocalith_device* handle, vocalith_device_info* info) {
    const auto& device = *device_of(handle);
    *info = {info->size, device.name, device.description, device.kind, device.id, device.memory, 0, device.type};
    // The record is filled in either way; only the status tells that the device is unreadable.
    return device.is_readable ? VOCALITH_OK : VOCALITH_BACKEND_ERROR;
}

vocalith_status vocalith_model_load_file(const char*, const vocalith_model_load_params* params,
                                         vocalith_model** model) {
    const char* device = params->device ? device_of(params->device)->name : "-";
    const vocalith_status status = call("load", fmt::format(" backend={} device={}", params->backend, device));
    // On failure the caller's pointer is left as it was, and there is no model to free. Sessions
    // follow the same rule.
    if (status == VOCALITH_OK) *model = new vocalith_model;
    return status;
}

void vocalith_model_free(vocalith_model* model) {
    call("free model");
    delete model;
}

const char* vocalith_model_backend(const vocalith_model*) {
    return "scripted";
}
const char* vocalith_model_arch_string(const vocalith_model*) {
    return script->architecture;
}
const char* vocalith_model_variant_string(const vocalith_model*) {
    return nullptr;
}
uint8_t vocalith_model_supports(const vocalith_model*, uint32_t) {
    return true;
}
vocalith_device* vocalith_model_device(const vocalith_model*) {
    return nullptr;
}

vocalith_status vocalith_model_get_capabilities(const vocalith_model*, vocalith_capabilities* capabilities) {
    capabilities->language_count = script->languages.size();
    // Points into the script's own vector, which mustn't change while the capabilities are in use.
    capabilities->languages = script->languages.data();
    capabilities->supports_language_detect = true;
    capabilities->supports_translate = script->translates;
    capabilities->supports_streaming = script->streams;
    return VOCALITH_OK;
}

vocalith_status vocalith_session_init(vocalith_model*, const vocalith_session_params*, vocalith_session** session) {
    const vocalith_status status = call("session");
    if (status == VOCALITH_OK) *session = new vocalith_session;
    return status;
}

void vocalith_session_free(vocalith_session* session) {
    call("free session");
    delete session;
}

vocalith_status vocalith_run(vocalith_session* session, const float*, int32_t, const vocalith_run_params* params) {
    // Stored before the status is decided, so a run that is made to fail still leaves its text
    // readable. The copy keeps later changes of `script->text` out of this result.
    session->result = script->text ? std::optional<std::string>(script->text) : std::nullopt;
    return call("run", describe(*params));
}

const char* vocalith_full_text(const vocalith_session* session) {
    // The pointer holds until the session's next run, begin or finalize, or until it is freed.
    return session->result ? session->result->c_str() : nullptr;
}
const char* vocalith_detected_language(const vocalith_session*) {
    return script->detected_language;
}
uint32_t vocalith_returned_timestamp_kind(const vocalith_session*) {
    return 99;
}
const char* vocalith_raw_text(const vocalith_session*) {
    return script->raw_text;
}
int32_t vocalith_n_segments(const vocalith_session*) {
    return script->segments.size();
}
int32_t vocalith_n_speaker_segments(const vocalith_session*) {
    return script->speaker_segments.size();
}
int32_t vocalith_n_words(const vocalith_session*) {
    return script->words.size();
}
int32_t vocalith_n_tokens(const vocalith_session*) {
    // Any count below one means none.
    return script->tokens.empty() ? -1 : static_cast<int32_t>(script->tokens.size());
}

vocalith_status vocalith_get_segment(const vocalith_session*, uint32_t index, vocalith_segment* segment) {
    return read_record("segment", script->segments, index, *segment);
}
vocalith_status vocalith_get_speaker_segment(const vocalith_session*, uint32_t index,
                                             vocalith_speaker_segment* segment) {
    return read_record("speaker segment", script->speaker_segments, index, *segment);
}
vocalith_status vocalith_get_word(const vocalith_session*, uint32_t index, vocalith_word* word) {
    return read_record("word", script->words, index, *word);
}
vocalith_status vocalith_get_token(const vocalith_session*, uint32_t index, vocalith_token* token) {
    return read_record("token", script->tokens, index, *token);
}
vocalith_status vocalith_get_timings(const vocalith_session*, vocalith_timings* timings) {
    script->reads.lock()->push_back("timings");
    *timings = script->timings;
    return VOCALITH_OK;
}

// Wipes the session's earlier result, texts and piece count first, even when the begin is then
// made to fail.
vocalith_status vocalith_stream_begin(vocalith_session* session, const vocalith_run_params* params,
                                      const vocalith_stream_params*) {
    *session = {};
    return call("begin", describe(*params));
}

vocalith_status vocalith_stream_feed(vocalith_session* session, const float*, uint32_t count,
                                     vocalith_stream_update* update) {
    // Recorded under a name of its own, so that it doesn't count as a feed. It commits nothing and
    // leaves `update` untouched.
    if (count == 0) return call("empty feed");
    const vocalith_status status = call("feed");
    // Compared before the commit, so the feed that commits the last piece still reports a change.
    // With two pieces, a third feed succeeds and reports none, and a failed feed uses up no piece.
    update->committed_changed = status == VOCALITH_OK && session->pieces_committed < script->stream_pieces.size();
    if (update->committed_changed) commit_piece(*session);
    return status;
}

vocalith_status vocalith_stream_get_text(const vocalith_session* session, vocalith_stream_text* text) {
    // These point into the session's strings, which the next commit rewrites; a caller that needs
    // them longer must copy them.
    text->full = session->full.c_str();
    text->committed = session->committed.c_str();
    text->tentative = session->tentative.c_str();
    return VOCALITH_OK;
}

vocalith_status vocalith_stream_finalize(vocalith_session* session, vocalith_stream_update*) {
    while (session->pieces_committed < script->stream_pieces.size()) commit_piece(*session);
    // Set before the status is decided, as in a run. The result comes from the pieces and not from
    // `script->text`; without any pieces it is an empty text, not null.
    session->result = session->full;
    return call("finalize");
}

// Like the two functions after it, this only records the call: the session's texts and result stay
// as they were until the next begin.
vocalith_status vocalith_stream_reset(vocalith_session*) {
    return call("reset");
}

vocalith_status vocalith_stream_stop_previews(vocalith_session*) {
    return call("stop previews");
}

vocalith_status vocalith_stream_abort(vocalith_session*) {
    return call("abort");
}
