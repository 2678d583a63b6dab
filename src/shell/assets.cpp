/*
 * Answers web requests from two sources: brotli-compressed page assets held in memory and
 * recordings read from disk. The request's protocol decides which, once its URL is decoded to a
 * path. A page path becomes a key that is tried under several names, while a recording must lie
 * inside the recordings folder and can be sent in part. Refusals are plain-text responses with an
 * error status. The serving methods are const, so requests share only data that they read.
 */
#include "shell/assets.h"

#include <algorithm>
#include <array>

#include <brotli/decode.h>

#include "base/file.h"
#include "base/handle.h"
#include "base/log.h"
#include "base/text.h"
#include "base/url.h"

namespace quenlix {
namespace {

using platform::WebResponse;

constexpr Logger kLog{"quenlix_lib::assets"};

WebResponse refusal(int status, std::string reason) {
    return {status, "text/plain", std::move(reason)};
}

std::string content_type_of(std::string_view name) {
    // The match is on case too, so "a.WAV" gets the generic type.
    constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {".html", "text/html"}, {".js", "text/javascript"}, {".css", "text/css"}, {".woff2", "font/woff2"},
        {".png", "image/png"},  {".svg", "image/svg+xml"},  {".wav", "audio/wav"}};
    for (const auto& [extension, type] : kTypes) {
        if (name.ends_with(extension)) return std::string(type);
    }
    return "application/octet-stream";
}

WebResponse decompress(const EmbeddedAsset& asset) {
    const Handle<BrotliDecoderState, BrotliDecoderDestroyInstance> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    const auto* input = reinterpret_cast<const std::uint8_t*>(asset.data.data());
    std::size_t input_size = asset.data.size();
    WebResponse response{.content_type = content_type_of(asset.key)};
    // All the input is handed over at once, so a decoder that asks for more has met a stream that
    // was cut short. It gets no output buffer and keeps its output until BrotliDecoderTakeOutput
    // fetches it.
    while (!BrotliDecoderIsFinished(decoder.get())) {
        std::size_t size = 0;
        const auto status = BrotliDecoderDecompressStream(decoder.get(), &input_size, &input, &size, nullptr, nullptr);
        if (status == BROTLI_DECODER_RESULT_ERROR || status == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) {
            return refusal(500, fmt::format("asset is damaged: {}", asset.key));
        }
        // A size of 0 going in asks for as much as there is. The bytes stay the decoder's and last
        // only until its next call, hence the copy.
        const std::uint8_t* output = BrotliDecoderTakeOutput(decoder.get(), &size);
        if (size > 0) response.body.append(reinterpret_cast<const char*>(output), size);
    }
    return response;
}

std::string asset_key(std::string_view path) {
    std::string key;
    const std::string with_slashes = replace_all(path, "\\", "/");
    // Empty components drop out, so "assets//app.js" and "\assets\app.js" both give
    // "/assets/app.js".
    for (const std::string_view component : split(with_slashes, '/')) {
        if (!component.empty()) key.append("/").append(component);
    }
    return key.empty() ? "/index.html" : key;
}

/// The audio element seeks by asking for "bytes=first-" or "bytes=first-last"; any other form gets the whole file.
WebResponse select_range(WebResponse whole, std::string_view range) {
    constexpr std::string_view kUnit = "bytes=";
    if (!range.starts_with(kUnit)) return whole;
    const auto ends = split(range.substr(kUnit.size()), '-');
    // Of 1000 bytes, "bytes=200-299" selects 100, and "bytes=200-" runs on to byte 999.
    // "bytes=-500" has no first number, so it gets the whole file.
    const auto first = parse_integer<std::size_t>(ends.front());
    if (ends.size() != 2 || !first) return whole;

    const std::size_t size = whole.body.size();
    // An end beyond the file is cut back to its last byte. In an empty file size - 1 wraps round,
    // but the next check then refuses any start, as none is below 0.
    const std::size_t last = std::min(parse_integer<std::size_t>(ends[1]).value_or(size), size - 1);
    if (*first >= size || last < *first) return refusal(416, "range not satisfiable");
    whole.status = 206;
    whole.body = whole.body.substr(*first, last - *first + 1);
    whole.headers.emplace_back("Content-Range", fmt::format("bytes {}-{}/{}", *first, last, size));
    return whole;
}

}  // namespace

WebResponse AssetServer::serve(const platform::WebRequest& request) const {
    std::string_view encoded = url_path(request.url);
    // One slash goes before decoding, so "/%2Ftmp%2Fa.wav" still yields the absolute path
    // "/tmp/a.wav".
    if (encoded.starts_with('/')) encoded.remove_prefix(1);
    const std::string path = to_valid_utf8(percent_decode(encoded));
    if (request.protocol == platform::Protocol::Pages) return serve_page(path);
    return serve_recording(path_from_utf8(path), request.range);
}

WebResponse AssetServer::serve_page(std::string_view path) const {
    const std::string key = asset_key(path);
    // For "settings" these are "/settings", "/settings.html", "/settings/index.html" and
    // "/index.html". The last lets the front end handle routes that have no file. The content type
    // follows the asset found, not the path asked for.
    const std::array<std::string, 4> candidates = {key, key + ".html", key + "/index.html", "/index.html"};
    for (const std::string& candidate : candidates) {
        if (&candidate != &candidates.front()) kLog.debug("Asset `{}` not found; fallback to {}", path, candidate);
        const auto asset = std::ranges::find(assets_, candidate, &EmbeddedAsset::key);
        if (asset != assets_.end()) return decompress(*asset);
    }
    return refusal(404, fmt::format("asset not found: {}", path));
}

WebResponse AssetServer::serve_recording(const fs::path& path, std::string_view range) const {
    // This must test the decoded path, the same one that is read below.
    if (!is_inside(recordings_dir_, path)) return refusal(403, fmt::format("forbidden path: {}", path));
    auto bytes = read_file(path);
    if (!bytes) return refusal(404, bytes.error());
    const std::string page_origin(platform::origin_of(platform::Protocol::Pages));
    return select_range({.content_type = content_type_of(to_utf8(path)),
                         .body = std::move(*bytes),
                         .headers = {{"Accept-Ranges", "bytes"}, {"Access-Control-Allow-Origin", page_origin}}},
                        range);
}

}  // namespace quenlix
