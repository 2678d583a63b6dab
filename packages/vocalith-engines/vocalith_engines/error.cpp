/*
 * Builds engine errors and words them for display, with a prefix that depends on the kind.
 */
#include "vocalith_engines/error.h"

namespace vocalith_engines {

std::string EngineError::text() const {
    switch (kind) {
        case Kind::ModelNotFound: return "model not found: " + detail;
        case Kind::Inference: return "inference error: " + detail;
        case Kind::Audio: return "audio error: " + detail;
        case Kind::Config: return "config error: " + detail;
        // These details are shown as they are, without a prefix.
        case Kind::Io:
        case Kind::OnnxRuntime: break;
    }
    return detail;
}

// The detail is taken by value and moved into the error.
Failure failure(EngineError::Kind kind, std::string detail) {
    return Failure(EngineError{kind, std::move(detail)});
}

Failure model_not_found(const fs::path& path) {
    return failure(EngineError::Kind::ModelNotFound, quenlix::to_utf8(path));
}

}  // namespace vocalith_engines
