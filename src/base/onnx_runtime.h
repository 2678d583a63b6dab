#pragma once

#include "base/result.h"

struct OrtApi;

namespace quenlix {

/// ONNX Runtime's C interface, which its C++ wrapper is given too. The library is opened by the first call, so that a
/// program that runs no model never loads it, and stays open for the rest of the process; every call gives the first
/// one's answer. Safe to call from any thread.
const Result<const OrtApi*>& onnx_runtime();

}  // namespace quenlix
