#include "vocalith_binding/error.h"

#include "vocalith_binding/marshalling.h"

namespace vocalith_binding {
namespace {

using enum BindingError::Kind;

std::string_view prefix_of(BindingError::Kind kind) {
    switch (kind) {
        case InvalidArgument: return "invalid argument: ";
        case NotImplemented: return "not implemented by this model: ";
        case ModelFileNotFound: return "model file not found: ";
        case ModelLoadFailed: return "model load failed: ";
        case OutOfMemory: return "out of memory: ";
        case Backend: return "backend error: ";
        case UnsupportedRequest: return "unsupported request: ";
        case AbiMismatch: return "ABI struct-size mismatch: ";
        case InputTooLong: return "input too long: ";
        case Aborted: return "operation aborted: ";
        case Truncated: return "output truncated before end-of-stream: ";
        case VersionMismatch: return "native library version mismatch: ";
        case InteriorNul: return "string contains an interior NUL byte: ";
        case ModelBusy: return "model busy: ";
        case Other: break;
    }
    return "";
}

BindingError::Kind kind_of(vocalith_status status) {
    switch (status) {
        case VOCALITH_INVALID_ARGUMENT:
        case VOCALITH_INVALID_STATE: return InvalidArgument;
        case VOCALITH_NOT_IMPLEMENTED: return NotImplemented;
        case VOCALITH_FILE_NOT_FOUND: return ModelFileNotFound;
        case VOCALITH_BAD_MODEL_FILE:
        case VOCALITH_UNSUPPORTED_FORMAT:
        case VOCALITH_UNSUPPORTED_VARIANT: return ModelLoadFailed;
        case VOCALITH_OUT_OF_MEMORY: return OutOfMemory;
        case VOCALITH_BACKEND_ERROR: return Backend;
        case VOCALITH_UNSUPPORTED_LANGUAGE:
        case VOCALITH_UNSUPPORTED_TASK:
        case VOCALITH_UNSUPPORTED_TIMESTAMPS:
        case VOCALITH_UNSUPPORTED_EXTENSION:
        case VOCALITH_UNSUPPORTED_OPTION: return UnsupportedRequest;
        case VOCALITH_ABORTED: return Aborted;
        case VOCALITH_BAD_RECORD_SIZE: return AbiMismatch;
        case VOCALITH_INPUT_TOO_LONG: return InputTooLong;
        case VOCALITH_TRUNCATED: return Truncated;
        default: return Other;
    }
}

}  // namespace

std::string BindingError::text() const {
    return std::string(prefix_of(kind)) + message;
}

tl::unexpected<BindingError> failure(BindingError::Kind kind, std::string message) {
    return quenlix::fail_with(BindingError{kind, std::move(message)});
}

BindingResult<void> check_status(std::uint32_t status, std::string_view context) {
    if (status == VOCALITH_OK) return {};
    const char* const known = vocalith_status_string(status);
    const std::string text = known ? copy_text(known) : fmt::format("status {}", status);
    return failure(kind_of(status),
                   fmt::format("{}{}{} (status {})", context, context.empty() ? "" : ": ", text, status));
}

}  // namespace vocalith_binding
