#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "managers/model/download/download.h"
#include "managers/model/model_store.h"

namespace quenlix {

/// Where the files of Hugging Face repositories can be had.
struct HubServers {
    std::string endpoint;
    std::vector<std::string> mirrors;
};

/// Brings a model into the Hugging Face cache in up to four attempts, or else from a mirror into the models folder.
Result<DownloadOutcome> run_model_download(const Download& download, const ModelStore& store, const ModelInfo& model,
                                           const HuggingFaceSource& source, const HubServers& servers);

}  // namespace quenlix
