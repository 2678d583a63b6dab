#pragma once

#include <optional>
#include <string>

#include "managers/model/download/download.h"
#include "managers/model/download/hub_error.h"
#include "managers/model/hf_cache.h"

namespace quenlix {

/// HF_ENDPOINT, or else the public hub.
std::string hub_endpoint_from_environment();

/// One file of a repository on the hub.
struct HubFile {
    std::string endpoint;
    HfRepository repository;
    std::string revision;
    std::string filename;
    std::optional<std::string> sha256;
};

/// One attempt to bring the file into the cache, going on from where an earlier one ended. The file can be found
/// there only once it is whole and verified. No request carries credentials.
///
/// A cancel stops the requests at once, but not the verification of a file whose bytes are all in: that ends when
/// `abandon` is stopped, and leaves the file to be verified by the next attempt.
HubResult<void> download_into_cache(const Download& download, const HubFile& file, unsigned streams,
                                    const std::stop_token& abandon);

}  // namespace quenlix
