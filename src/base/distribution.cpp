/*
 * Turns the JSON text into a `Distribution`, starting from the struct's defaults and overwriting
 * them with the members that are present. Malformed text and members of the wrong type both come
 * back as a failed `Result`.
 */
#include "base/distribution.h"

#include "base/json.h"

namespace quenlix {
namespace {

/// Each limit is in milliseconds, and may be left out.
void read_limits(const Json& json, RequestLimits& limits) {
    const auto read = [&](std::string_view name, Duration& limit) {
        // An absent limit keeps its default. A 32-bit count tops out near 49.7 days, far from
        // overflowing a `Duration`.
        if (const Json* member = find_member(json, name))
            limit = std::chrono::milliseconds(member->get<std::uint32_t>());
    };
    read("connect_ms", limits.connect);
    read("silence_ms", limits.silence);
}

}  // namespace

Result<Distribution> Distribution::parse(std::string_view json_text) {
    ASSIGN_OR_RETURN(const Json json, parse_json(json_text));
    Distribution distribution;
    const auto read = [&](std::string_view name, auto& target) {
        // The target's type decides what JSON is accepted: `get_to` throws on a mismatch, such as
        // a number where a string belongs.
        if (const Json* member = find_member(json, name)) member->get_to(target);
    };
    // Covers `read_limits` as well, so a mistyped limit fails the whole parse instead of escaping
    // as an exception.
    try {
        read("model_server", distribution.model_server);
        read("model_digests", distribution.model_digests);
        read("model_mirrors", distribution.model_mirrors);
        read("hosted_provider", distribution.hosted_provider);
        if (const Json* limits = find_member(json, "provider_limits"))
            read_limits(*limits, distribution.provider_limits);
        read("links", distribution.links);
        read("update_endpoints", distribution.update_endpoints);
        read("update_public_key", distribution.update_public_key);
    } catch (const Json::type_error& error) {
        return fail("{}", error.what());
    }
    distribution.onboarding_model = string_member(json, "onboarding_model");
    return distribution;
}

}  // namespace quenlix
