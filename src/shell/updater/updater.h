#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/distribution.h"
#include "base/json.h"

namespace quenlix {

/// A release that is newer than the running program.
struct Update {
    std::string version;
    std::string url;
    std::string signature;
    /// As received.
    Json manifest;
};

/// The bytes of an update whose signature has been checked. Only the Updater can make one.
class VerifiedPackage {
public:
    std::string_view bytes() const { return bytes_; }

private:
    friend class Updater;
    explicit VerifiedPackage(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string bytes_;
};

struct UpdateProgress {
    std::function<void(std::optional<std::uint64_t> total_bytes)> on_started;
    std::function<void(std::size_t bytes)> on_piece;
    std::function<void()> on_finished;
};

/// Finds and fetches updates. Its calls block, and are safe on any thread.
class Updater {
public:
    Updater(const Distribution& distribution, const Clock& clock) : distribution_(distribution), clock_(clock) {}

    /// Asks the endpoints in turn until one answers. None when the running version is the newest.
    Result<std::optional<Update>> check() const;

    Result<VerifiedPackage> download(const Update& update, const UpdateProgress& progress) const;

private:
    Result<std::optional<Update>> check_endpoint(const std::string& url) const;

    const Distribution& distribution_;
    const Clock& clock_;
};

}  // namespace quenlix
