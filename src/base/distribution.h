#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/result.h"

namespace quenlix {

/// How long a request to a server may wait for its connection, and then for each piece of the answer.
struct RequestLimits {
    Duration connect = 15s;
    Duration silence = 60s;
};

/// Everything that belongs to whoever ships the program: distribution.json, as embedded at build time.
/// Addresses have no trailing slash.
struct Distribution {
    static Result<Distribution> parse(std::string_view json_text);

    /// Where the built-in models' files lie, and their SHA-256 digests by file name, as far as known.
    std::string model_server;
    std::map<std::string, std::string> model_digests;
    /// Tried in turn when a catalog model cannot be had from its repository.
    std::vector<std::string> model_mirrors;
    std::optional<std::string> onboarding_model;
    /// Scheme and host of the hosted LLM provider.
    std::string hosted_provider;
    /// For the requests to every LLM provider. A download keeps to the same defaults.
    RequestLimits provider_limits;
    /// The web addresses that the pages open, by name.
    std::map<std::string, std::string> links;
    std::vector<std::string> update_endpoints;
    /// A minisign public-key file in Base64.
    std::string update_public_key;
};

}  // namespace quenlix
