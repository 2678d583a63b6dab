#pragma once

#include <stop_token>
#include <string>

#include "base/clock.h"
#include "base/result.h"
#include "managers/model/download/hub_client.h"
#include "managers/model/download/hub_download.h"
#include "managers/model/model_manager.h"

namespace quenlix {

/// Brings the models of the list onto the disk. Safe to call from any thread, for any number of models at once.
class ModelDownloader {
public:
    /// `shutdown` cancels every download.
    ModelDownloader(ModelManager& models, const Distribution& distribution, Events& events, const Clock& clock,
                    std::stop_token shutdown, std::string hub_endpoint = hub_endpoint_from_environment());

    /// Blocks until the model is there or `ModelManager::cancel_download` stops it; both are a success. By the time
    /// of "model-download-complete" or "model-download-failed" the model list is up to date.
    Result<void> download_model(const std::string& model_id);

private:
    Result<DownloadOutcome> fetch(const Download& download) const;

    ModelManager& models_;
    Events& events_;
    const Clock& clock_;
    const std::stop_token shutdown_;
    HubServers hub_servers_;
};

}  // namespace quenlix
