/*
 * Asks the update endpoints for a release manifest, compares its version with the running one and
 * fetches the package meant for this platform. A check yields an Update, whose URL and signature a
 * later download uses. The download hands out its bytes only once that signature has been
 * verified.
 */
#include "shell/updater/updater.h"

#include "base/product.h"
#include "platform/http.h"
#include "platform/system_info.h"
#include "shell/updater/minisign.h"
#include "shell/updater/version.h"

namespace quenlix {
namespace {

constexpr std::size_t kLargestManifest = 1 << 20;
// A package stays in memory until it is verified, so that nothing can change it between the check and its use.
constexpr std::size_t kLargestPackage = 1 << 30;

// Reduces an HTTP error to its message, so that the functions here can pass it on as an ordinary
// Result.
template <typename T>
Result<T> with_message(platform::HttpResult<T> result) {
    if (!result) return fail_with(result.error().message());
    return std::move(*result);
}

Result<platform::HttpResponse> get(const std::string& url, const Clock& clock) {
    const platform::HttpRequest request{
        .url = url,
        .headers = {{"User-Agent", fmt::format("{}/{}", kProductName, product_version())}},
        .connect_timeout = 30s,
        .stall_timeout = 60s,
    };
    ASSIGN_OR_RETURN(auto response, with_message(platform::send_request(request, clock)));
    if (!response.is_success()) return fail("The update server answered {}", response.status_text());
    return response;
}

Result<Update> update_for_this_system(std::string version, const Json& manifest) {
    const std::string system = fmt::format("{}-x86_64", platform::platform_name());
    const Json* platforms = find_member(manifest, "platforms");
    // The installer entry is preferred: on Windows "windows-x86_64-nsis" is tried before
    // "windows-x86_64". An entry that lacks its URL or signature is passed over like a missing
    // one.
    for (const std::string& name : {system + "-nsis", system}) {
        const Json* entry = platforms != nullptr ? find_member(*platforms, name) : nullptr;
        if (entry == nullptr) continue;
        const auto url = string_member(*entry, "url");
        const auto signature = string_member(*entry, "signature");
        if (url && signature) return Update{std::move(version), *url, *signature, manifest};
    }
    return fail("The release manifest has no signed package for {}", system);
}

}  // namespace

Result<std::optional<Update>> Updater::check() const {
    // This initial failure is what the caller gets when the list of endpoints is empty.
    Result<std::optional<Update>> outcome = fail("Updater does not have any endpoints set.");
    for (const std::string& url : distribution_.update_endpoints) {
        outcome = check_endpoint(url);
        // An answer of "no update" is a success too and ends the search. If no endpoint succeeds,
        // the error of the last one is returned.
        if (outcome) break;
    }
    return outcome;
}

Result<std::optional<Update>> Updater::check_endpoint(const std::string& url) const {
    ASSIGN_OR_RETURN(auto response, get(url, clock_));
    // Status 204 means No Content: the server has no release to offer, and there is no manifest to
    // parse.
    if (response.status == 204) return std::nullopt;
    ASSIGN_OR_RETURN(const auto text, with_message(response.read_all(kLargestManifest)));
    ASSIGN_OR_RETURN(const Json manifest, parse_json(text).context("Invalid release manifest"));

    std::string version = string_member(manifest, "version").value_or("");
    // A manifest without a version arrives here as an empty string, which parse refuses.
    ASSIGN_OR_RETURN(const auto offered, Version::parse(version).context("Invalid release manifest"));
    ASSIGN_OR_RETURN(const auto running, Version::parse(product_version()));
    // Decided before the platform entries are read, so a manifest that offers nothing newer is no
    // error even if it has no package for this system.
    if (offered <= running) return std::nullopt;
    ASSIGN_OR_RETURN(auto update, update_for_this_system(std::move(version), manifest));
    return update;
}

Result<VerifiedPackage> Updater::download(const Update& update, const UpdateProgress& progress) const {
    ASSIGN_OR_RETURN(auto response, get(update.url, clock_));
    // All three callbacks must be set, since calling an empty std::function throws.
    progress.on_started(response.content_length());
    std::string bytes;
    while (true) {
        ASSIGN_OR_RETURN(const auto piece, with_message(response.read()));
        if (piece.empty()) break;
        // Tested before appending, so the buffer's content never exceeds 1 GiB. The announced
        // content length is only reported, not relied on.
        if (bytes.size() + piece.size() > kLargestPackage) return fail("The update is too large");
        bytes += piece;
        progress.on_piece(piece.size());
    }
    // This tells that the last byte has arrived, not that the package is valid: the verification
    // below can still fail.
    progress.on_finished();
    RETURN_IF_ERROR(verify_minisign(bytes, update.signature, distribution_.update_public_key));
    return VerifiedPackage(std::move(bytes));
}

}  // namespace quenlix
