/* The C interface of the native speech engine.
 *
 * Every record is zeroed by the caller and handed to its _init function, which writes its size and its defaults.
 * Texts are NUL-terminated UTF-8. Those that the library returns stay valid until the object they came from is freed
 * or, for a session, next runs or streams. Samples are mono 32-bit floats at 16 kHz.
 * Calls on one session must not overlap, but for vocalith_stream_stop_previews and vocalith_stream_abort, and a model
 * must outlive its sessions. */
#pragma once

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

#if !defined(VOCALITH_BUILD)
#define VOCALITH_API
#elif defined(_WIN32)
#define VOCALITH_API __declspec(dllexport)
#else
#define VOCALITH_API __attribute__((visibility("default")))
#endif

#define VOCALITH_VERSION "0.2.4"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct vocalith_device vocalith_device;
typedef struct vocalith_model vocalith_model;
typedef struct vocalith_session vocalith_session;

typedef uint32_t vocalith_status;
enum {
    VOCALITH_OK = 0,
    VOCALITH_INVALID_ARGUMENT = 1,
    VOCALITH_NOT_IMPLEMENTED = 2,
    VOCALITH_FILE_NOT_FOUND = 3,
    VOCALITH_BAD_MODEL_FILE = 4,
    VOCALITH_UNSUPPORTED_FORMAT = 5,
    VOCALITH_UNSUPPORTED_VARIANT = 6,
    VOCALITH_OUT_OF_MEMORY = 7,
    VOCALITH_BACKEND_ERROR = 8,
    VOCALITH_INVALID_STATE = 9,
    VOCALITH_UNSUPPORTED_LANGUAGE = 10,
    VOCALITH_UNSUPPORTED_TASK = 11,
    VOCALITH_UNSUPPORTED_TIMESTAMPS = 12,
    VOCALITH_ABORTED = 13, /* The session holds the result so far. */
    VOCALITH_BAD_RECORD_SIZE = 14,
    VOCALITH_UNSUPPORTED_EXTENSION = 15,
    VOCALITH_UNSUPPORTED_OPTION = 16,
    VOCALITH_INPUT_TOO_LONG = 17,
    VOCALITH_TRUNCATED = 18, /* The session holds the result so far. */
    VOCALITH_INTERNAL_ERROR = 19,
};

enum { VOCALITH_LOG_INFO = 1, VOCALITH_LOG_WARN, VOCALITH_LOG_ERROR, VOCALITH_LOG_DEBUG, VOCALITH_LOG_CONTINUED };
enum { VOCALITH_DEVICE_CPU, VOCALITH_DEVICE_GPU, VOCALITH_DEVICE_INTEGRATED_GPU, VOCALITH_DEVICE_ACCELERATOR };
enum { VOCALITH_TASK_TRANSCRIBE, VOCALITH_TASK_TRANSLATE };
enum { VOCALITH_FEATURE_INITIAL_PROMPT };
enum { VOCALITH_EXTENSION_WHISPER = 1, VOCALITH_EXTENSION_SORTFORMER };
enum { VOCALITH_FILE_FORMAT_GGML = 1, VOCALITH_FILE_FORMAT_GGUF };

enum {
    VOCALITH_BACKEND_AUTO,
    VOCALITH_BACKEND_CPU,
    VOCALITH_BACKEND_METAL,
    VOCALITH_BACKEND_VULKAN,
    VOCALITH_BACKEND_CPU_ACCEL,
    VOCALITH_BACKEND_CUDA,
    VOCALITH_BACKEND_ROCM,
};

enum {
    VOCALITH_TIMESTAMPS_NONE,
    VOCALITH_TIMESTAMPS_AUTO,
    VOCALITH_TIMESTAMPS_SEGMENT,
    VOCALITH_TIMESTAMPS_WORD,
    VOCALITH_TIMESTAMPS_TOKEN,
};

typedef struct vocalith_device_info {
    uint64_t size;
    const char* name;
    const char* description;
    const char* kind;
    const char* id; /* Null when the device has none. */
    uint64_t memory_total;
    uint64_t memory_free;
    uint32_t type;
} vocalith_device_info;

typedef struct vocalith_model_load_params {
    uint64_t size;
    uint32_t backend;
    vocalith_device* device; /* Null lets the library choose. */
} vocalith_model_load_params;

typedef struct vocalith_capabilities {
    uint64_t size;
    uint32_t sample_rate;
    int32_t language_count;
    const char* const* languages;
    uint32_t finest_timestamps;
    uint8_t supports_language_detect;
    uint8_t supports_translate;
    uint8_t supports_streaming;
    uint8_t supports_speakers;
    uint64_t longest_input_ms; /* 0 for no limit. */
    int32_t target_language_count;
    const char* const* target_languages;
} vocalith_capabilities;

typedef struct vocalith_session_params {
    uint64_t size;
    uint64_t reserved_a;
    uint32_t reserved_b;
} vocalith_session_params;

/* The start of every extension record. */
typedef struct vocalith_extension {
    uint64_t size;
    uint32_t kind;
} vocalith_extension;

typedef struct vocalith_whisper_run_ext {
    vocalith_extension extension;
    const char* initial_prompt;
    uint32_t reserved[5];
    uint8_t condition_on_previous_text; /* Off by default: each window hears the initial prompt, and no earlier text. */
    int32_t max_context_tokens;
    float temperature;
    float temperature_step;
    float entropy_threshold;
    float log_probability_threshold;
    float no_speech_threshold;
    int32_t best_of;
    float max_initial_timestamp;
} vocalith_whisper_run_ext;

typedef struct vocalith_sortformer_stream_ext {
    vocalith_extension extension;
    uint32_t mode;
} vocalith_sortformer_stream_ext;

typedef struct vocalith_run_params {
    uint64_t size;
    uint32_t task;
    uint32_t timestamps;
    uint32_t reserved_a[3];
    const char* language; /* Null has it detected. */
    const char* target_language;
    uint8_t reserved_b;
    const vocalith_extension* extension;
    int32_t reserved_c; /* -1 */
} vocalith_run_params;

typedef struct vocalith_interval {
    int64_t start_ms;
    int64_t end_ms;
} vocalith_interval;

typedef struct vocalith_range {
    int32_t first;
    int32_t count;
} vocalith_range;

typedef struct vocalith_segment {
    uint64_t size;
    vocalith_interval time;
    vocalith_range words;
    vocalith_range tokens;
    const char* text;
    uint32_t speaker;
} vocalith_segment;

typedef struct vocalith_speaker_segment {
    uint64_t size;
    vocalith_interval time;
    uint32_t speaker;
    float confidence;
} vocalith_speaker_segment;

typedef struct vocalith_word {
    uint64_t size;
    vocalith_interval time;
    vocalith_range tokens;
    uint32_t segment;
    const char* text;
} vocalith_word;

typedef struct vocalith_token {
    uint64_t size;
    uint32_t id;
    float probability;
    vocalith_interval time;
    int32_t segment;
    int32_t word;
    const char* text;
} vocalith_token;

typedef struct vocalith_timings {
    uint64_t size;
    int64_t audio_ms;
    int64_t compute_ms;
} vocalith_timings;

typedef struct vocalith_stream_params {
    uint64_t size;
    uint64_t reserved[2];
} vocalith_stream_params;

typedef struct vocalith_stream_update {
    uint64_t size;
    uint16_t reserved;
    uint32_t revision;
    int64_t input_received_ms;
    int64_t committed_audio_ms;
    int64_t buffered_ms;
    uint8_t committed_changed;
    uint8_t tentative_changed;
} vocalith_stream_update;

typedef struct vocalith_stream_text {
    uint64_t size;
    const char* full;
    uint64_t full_length;
    const char* committed; /* Only ever grows. */
    uint64_t committed_length;
    const char* tentative;
    uint64_t tentative_length;
    uint64_t reserved;
} vocalith_stream_text;

/* Called on any thread. */
typedef void (*vocalith_log_callback)(uint32_t level, const char* message, void* user_data);

VOCALITH_API void vocalith_log_set(vocalith_log_callback callback, void* user_data);
/* Loads the backend modules that lie beside the library. There is no device before. */
VOCALITH_API vocalith_status vocalith_init_backends_default(void);
VOCALITH_API const char* vocalith_version(void);
VOCALITH_API const char* vocalith_status_string(vocalith_status status);

VOCALITH_API int32_t vocalith_device_count(void);
VOCALITH_API vocalith_device* vocalith_device_get(uint32_t index);
VOCALITH_API void vocalith_device_info_init(vocalith_device_info* info);
VOCALITH_API vocalith_status vocalith_device_get_info(vocalith_device* device, vocalith_device_info* info);

VOCALITH_API void vocalith_model_load_params_init(vocalith_model_load_params* params);
VOCALITH_API vocalith_status vocalith_model_load_file(const char* path, const vocalith_model_load_params* params,
                                                      vocalith_model** model);
/* Tells from the file's header, without loading its weights, whether vocalith_model_load_file could load it:
   VOCALITH_OK, or the status with which the load would fail. */
VOCALITH_API vocalith_status vocalith_model_check_file(const char* path);
/* Whether this build loads files of the format at all, for a model that is not on the disk yet; 1 or 0. A file of a
   format that it loads may still be refused for what it holds. */
VOCALITH_API uint8_t vocalith_loads_file_format(uint32_t format);
/* The same, and on VOCALITH_OK what vocalith_model_get_capabilities will tell of the loaded model. */
VOCALITH_API vocalith_status vocalith_model_check_file_capabilities(const char* path,
                                                                    vocalith_capabilities* capabilities);
VOCALITH_API void vocalith_model_free(vocalith_model* model);
VOCALITH_API const char* vocalith_model_backend(const vocalith_model* model);
VOCALITH_API const char* vocalith_model_arch_string(const vocalith_model* model);
VOCALITH_API const char* vocalith_model_variant_string(const vocalith_model* model);
VOCALITH_API uint8_t vocalith_model_supports(const vocalith_model* model, uint32_t feature);
VOCALITH_API void vocalith_capabilities_init(vocalith_capabilities* capabilities);
VOCALITH_API vocalith_status vocalith_model_get_capabilities(const vocalith_model* model,
                                                             vocalith_capabilities* capabilities);
VOCALITH_API vocalith_device* vocalith_model_device(const vocalith_model* model);

VOCALITH_API void vocalith_session_params_init(vocalith_session_params* params);
VOCALITH_API vocalith_status vocalith_session_init(vocalith_model* model, const vocalith_session_params* params,
                                                   vocalith_session** session);
VOCALITH_API void vocalith_session_free(vocalith_session* session);

VOCALITH_API void vocalith_run_params_init(vocalith_run_params* params);
VOCALITH_API void vocalith_whisper_run_ext_init(vocalith_whisper_run_ext* extension);
VOCALITH_API void vocalith_sortformer_stream_ext_init(vocalith_sortformer_stream_ext* extension);
VOCALITH_API vocalith_status vocalith_run(vocalith_session* session, const float* samples, int32_t count,
                                          const vocalith_run_params* params);

/* The result of the session's last run or finalized stream. */
VOCALITH_API int32_t vocalith_n_segments(const vocalith_session* session);
VOCALITH_API int32_t vocalith_n_words(const vocalith_session* session);
VOCALITH_API int32_t vocalith_n_tokens(const vocalith_session* session);
VOCALITH_API int32_t vocalith_n_speaker_segments(const vocalith_session* session);
VOCALITH_API const char* vocalith_full_text(const vocalith_session* session);
VOCALITH_API const char* vocalith_raw_text(const vocalith_session* session);
VOCALITH_API const char* vocalith_detected_language(const vocalith_session* session);
VOCALITH_API uint32_t vocalith_returned_timestamp_kind(const vocalith_session* session);
VOCALITH_API void vocalith_segment_init(vocalith_segment* segment);
VOCALITH_API void vocalith_word_init(vocalith_word* word);
VOCALITH_API void vocalith_token_init(vocalith_token* token);
VOCALITH_API void vocalith_speaker_segment_init(vocalith_speaker_segment* segment);
VOCALITH_API void vocalith_timings_init(vocalith_timings* timings);
VOCALITH_API vocalith_status vocalith_get_segment(const vocalith_session* session, uint32_t index,
                                                  vocalith_segment* segment);
VOCALITH_API vocalith_status vocalith_get_word(const vocalith_session* session, uint32_t index, vocalith_word* word);
VOCALITH_API vocalith_status vocalith_get_token(const vocalith_session* session, uint32_t index, vocalith_token* token);
VOCALITH_API vocalith_status vocalith_get_speaker_segment(const vocalith_session* session, uint32_t index,
                                                          vocalith_speaker_segment* segment);
VOCALITH_API vocalith_status vocalith_get_timings(const vocalith_session* session, vocalith_timings* timings);

VOCALITH_API void vocalith_stream_params_init(vocalith_stream_params* params);
VOCALITH_API vocalith_status vocalith_stream_begin(vocalith_session* session, const vocalith_run_params* run_params,
                                                   const vocalith_stream_params* stream_params);
VOCALITH_API void vocalith_stream_update_init(vocalith_stream_update* update);
VOCALITH_API vocalith_status vocalith_stream_feed(vocalith_session* session, const float* samples, uint32_t count,
                                                  vocalith_stream_update* update);
VOCALITH_API void vocalith_stream_text_init(vocalith_stream_text* text);
VOCALITH_API vocalith_status vocalith_stream_get_text(const vocalith_session* session, vocalith_stream_text* text);
/* Afterwards both the stream's text and the session's result hold the final text. */
VOCALITH_API vocalith_status vocalith_stream_finalize(vocalith_session* session, vocalith_stream_update* update);
VOCALITH_API vocalith_status vocalith_stream_reset(vocalith_session* session);
/* Stops the preview pass that a feed may be running, and lets the stream run no other until it ends: for a stream that
   is about to be finalized, whose final text stays the same. It may come from any thread, while another call runs.
   The next feed, even of no samples, gives back the previews' working memory. */
VOCALITH_API vocalith_status vocalith_stream_stop_previews(vocalith_session* session);
/* Stops the stream altogether: for a stream whose text nobody waits for any more. The pass that a feed or the finalize
   runs ends early, which fails that call with VOCALITH_ABORTED, and so does every later call but the reset. It may come
   from any thread, while another call runs. */
VOCALITH_API vocalith_status vocalith_stream_abort(vocalith_session* session);

#ifdef __cplusplus
}
#endif

/* The layouts are the contract with any library that takes this one's place. */
#define VOCALITH_SIZE(record, bytes) static_assert(sizeof(vocalith_##record) == (bytes), #record)
#define VOCALITH_FIELD(record, field, offset) static_assert(offsetof(vocalith_##record, field) == (offset), #field)
VOCALITH_SIZE(device_info, 64);
VOCALITH_FIELD(device_info, name, 8);
VOCALITH_FIELD(device_info, description, 16);
VOCALITH_FIELD(device_info, kind, 24);
VOCALITH_FIELD(device_info, id, 32);
VOCALITH_FIELD(device_info, memory_total, 40);
VOCALITH_FIELD(device_info, memory_free, 48);
VOCALITH_FIELD(device_info, type, 56);
VOCALITH_SIZE(model_load_params, 24);
VOCALITH_FIELD(model_load_params, backend, 8);
VOCALITH_FIELD(model_load_params, device, 16);
VOCALITH_SIZE(capabilities, 56);
VOCALITH_FIELD(capabilities, language_count, 12);
VOCALITH_FIELD(capabilities, languages, 16);
VOCALITH_FIELD(capabilities, finest_timestamps, 24);
VOCALITH_FIELD(capabilities, supports_language_detect, 28);
VOCALITH_FIELD(capabilities, supports_translate, 29);
VOCALITH_FIELD(capabilities, supports_streaming, 30);
VOCALITH_FIELD(capabilities, longest_input_ms, 32);
VOCALITH_FIELD(capabilities, target_language_count, 40);
VOCALITH_FIELD(capabilities, target_languages, 48);
VOCALITH_SIZE(session_params, 24);
VOCALITH_FIELD(session_params, reserved_b, 16);
VOCALITH_SIZE(whisper_run_ext, 80);
VOCALITH_FIELD(whisper_run_ext, initial_prompt, 16);
VOCALITH_FIELD(whisper_run_ext, condition_on_previous_text, 44);
VOCALITH_FIELD(whisper_run_ext, max_context_tokens, 48);
VOCALITH_FIELD(whisper_run_ext, temperature, 52);
VOCALITH_FIELD(whisper_run_ext, best_of, 72);
VOCALITH_SIZE(sortformer_stream_ext, 24);
VOCALITH_FIELD(sortformer_stream_ext, mode, 16);
VOCALITH_SIZE(run_params, 72);
VOCALITH_FIELD(run_params, task, 8);
VOCALITH_FIELD(run_params, timestamps, 12);
VOCALITH_FIELD(run_params, language, 32);
VOCALITH_FIELD(run_params, target_language, 40);
VOCALITH_FIELD(run_params, reserved_b, 48);
VOCALITH_FIELD(run_params, extension, 56);
VOCALITH_FIELD(run_params, reserved_c, 64);
VOCALITH_SIZE(segment, 56);
VOCALITH_FIELD(segment, words, 24);
VOCALITH_FIELD(segment, text, 40);
VOCALITH_FIELD(segment, speaker, 48);
VOCALITH_SIZE(speaker_segment, 32);
VOCALITH_FIELD(speaker_segment, speaker, 24);
VOCALITH_FIELD(speaker_segment, confidence, 28);
VOCALITH_SIZE(word, 48);
VOCALITH_FIELD(word, tokens, 24);
VOCALITH_FIELD(word, segment, 32);
VOCALITH_FIELD(word, text, 40);
VOCALITH_SIZE(token, 48);
VOCALITH_FIELD(token, probability, 12);
VOCALITH_FIELD(token, time, 16);
VOCALITH_FIELD(token, segment, 32);
VOCALITH_FIELD(token, text, 40);
VOCALITH_SIZE(timings, 24);
VOCALITH_SIZE(stream_params, 24);
VOCALITH_SIZE(stream_update, 48);
VOCALITH_FIELD(stream_update, revision, 12);
VOCALITH_FIELD(stream_update, input_received_ms, 16);
VOCALITH_FIELD(stream_update, committed_audio_ms, 24);
VOCALITH_FIELD(stream_update, buffered_ms, 32);
VOCALITH_FIELD(stream_update, committed_changed, 40);
VOCALITH_FIELD(stream_update, tentative_changed, 41);
VOCALITH_SIZE(stream_text, 64);
VOCALITH_FIELD(stream_text, full, 8);
VOCALITH_FIELD(stream_text, committed, 24);
VOCALITH_FIELD(stream_text, tentative, 40);
#undef VOCALITH_SIZE
#undef VOCALITH_FIELD
