/*
 * Turns a status code into a fixed English phrase by one switch, with no state and no allocation.
 * The phrase names only the kind of failure; the particulars travel separately in
 * `Failure::detail`.
 */
#include "status.h"

namespace vocalith {

// The texts are string literals, so the pointer stays valid for the whole run and the caller must
// not free it. Check for null before printing or building a string from it.
const char* describe_status(vocalith_status status) {
    switch (status) {
        case VOCALITH_OK: return "success";
        case VOCALITH_INVALID_ARGUMENT: return "an argument is missing or out of range";
        case VOCALITH_NOT_IMPLEMENTED: return "the model cannot do this";
        case VOCALITH_FILE_NOT_FOUND: return "there is no such file";
        case VOCALITH_BAD_MODEL_FILE: return "the file is unreadable, damaged or not a speech model";
        case VOCALITH_UNSUPPORTED_FORMAT:
            return "this engine runs Whisper models in ggml \".bin\" files, not GGUF files";
        case VOCALITH_UNSUPPORTED_VARIANT: return "the file's header describes no Whisper model that this engine runs";
        case VOCALITH_OUT_OF_MEMORY: return "not enough memory";
        case VOCALITH_BACKEND_ERROR: return "the compute backend is unavailable or failed";
        case VOCALITH_INVALID_STATE: return "the call does not fit the session's state";
        case VOCALITH_UNSUPPORTED_LANGUAGE: return "the model does not know this language";
        case VOCALITH_UNSUPPORTED_TASK: return "the model cannot perform this task";
        case VOCALITH_UNSUPPORTED_TIMESTAMPS: return "the model cannot give such timestamps";
        case VOCALITH_ABORTED: return "the run was aborted";
        case VOCALITH_BAD_RECORD_SIZE: return "a record was not initialised by this library";
        case VOCALITH_UNSUPPORTED_EXTENSION: return "the extension is meant for another kind of model";
        case VOCALITH_UNSUPPORTED_OPTION: return "the model does not support an option";
        case VOCALITH_INPUT_TOO_LONG: return "the recording is too long";
        case VOCALITH_TRUNCATED: return "the text was cut short";
        case VOCALITH_INTERNAL_ERROR: return "internal error";
        // Takes in numbers outside the enumeration too. A status added without its own case also
        // ends up here and reads as unknown, and because of this default the usual compiler
        // warning about an unhandled enumerator stays silent.
        default: return nullptr;
    }
}

}  // namespace vocalith
