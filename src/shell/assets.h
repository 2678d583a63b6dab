#pragma once

#include <span>
#include <string_view>

#include "base/path.h"
#include "platform/desktop.h"

namespace quenlix {

/// A file of the built front end.
struct EmbeddedAsset {
    /// Such as "/index.html".
    std::string_view key;
    /// One brotli stream.
    std::string_view data;
};

/// Answers the web views' requests for the embedded pages and for recordings. Safe to call from any thread.
class AssetServer {
public:
    AssetServer(std::span<const EmbeddedAsset> assets, fs::path recordings_dir)
        : assets_(assets), recordings_dir_(std::move(recordings_dir)) {}

    platform::WebResponse serve(const platform::WebRequest& request) const;

private:
    platform::WebResponse serve_page(std::string_view path) const;
    platform::WebResponse serve_recording(const fs::path& path, std::string_view range) const;

    std::span<const EmbeddedAsset> assets_;
    fs::path recordings_dir_;
};

}  // namespace quenlix
