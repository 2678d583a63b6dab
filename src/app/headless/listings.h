#pragma once

#include <string>
#include <vector>

#include "managers/model/model_info.h"
#include "managers/transcription/accelerators.h"

// Each listing is made of whole lines.

namespace quenlix {

std::string device_listing(const std::vector<NativeDeviceInfo>& devices);
std::string model_listing(const std::vector<ModelInfo>& models);
std::string model_listing_json(const std::vector<ModelInfo>& models);

}  // namespace quenlix
