#pragma once

#include "vocalith_engines/accelerator.h"
#include "vocalith_engines/onnx/canary/model.h"
#include "vocalith_engines/onnx/cohere.h"
#include "vocalith_engines/onnx/gigaam.h"
#include "vocalith_engines/onnx/moonshine/model.h"
#include "vocalith_engines/onnx/moonshine/streaming.h"
#include "vocalith_engines/onnx/parakeet/model.h"
#include "vocalith_engines/onnx/sense_voice.h"
