/*
 * Offers updating to the pages as bridge commands. A check stores what it found under a new
 * resource id, and a later call names that id to download, verify and install the update. Since
 * the page passes back only the id, the URL and signature used are the ones stored here.
 */
#include "shell/updater/updater_service.h"

#include "base/json_encode.h"
#include "base/product.h"
#include "platform/system_info.h"
#include "shell/updater/installation.h"

namespace quenlix {

UpdaterService::UpdaterService(Updater updater, Bridge& bridge, Executor& pool, Job request_exit)
    : updater_(updater), bridge_(bridge), request_exit_(std::move(request_exit)) {
    // Checking and installing wait for the network, so both run on the pool. The handlers capture
    // `this`.
    bridge.add_background_service("plugin:updater|check", pool, [this](const CommandCall&) { return check(); });
    bridge.add_background_service("plugin:updater|download_and_install", pool,
                                  std::bind_front(&UpdaterService::download_and_install, this));
    bridge.add_service("plugin:resources|close", [this](const CommandCall& call) -> Result<Json> {
        ASSIGN_OR_RETURN(const auto id, id_argument(call, "rid"));
        // Erasing an unknown id does nothing, so closing a resource twice succeeds.
        updates_.lock()->erase(id);
        return Json();
    });
}

Result<Json> UpdaterService::check() {
    ASSIGN_OR_RETURN(const auto update, updater_.check());
    if (!update) return Json();
    // The atomic increment gives simultaneous checks different ids, starting at 1.
    const std::uint64_t id = ++last_resource_id_;
    updates_.lock()->emplace(id, *update);
    return Json{{"rid", id},
                {"available", true},
                {"currentVersion", product_version()},
                {"version", update->version},
                {"date", encode_json(string_member(update->manifest, "pub_date"))},
                {"body", encode_json(string_member(update->manifest, "notes"))},
                {"rawJson", update->manifest}};
}

Result<Json> UpdaterService::download_and_install(const CommandCall& call) {
    ASSIGN_OR_RETURN(const auto id, id_argument(call, "rid"));
    ASSIGN_OR_RETURN(const auto channel, id_argument(call, "onEvent"));
    // Working on a copy avoids holding the lock during a long download, and lets the page close
    // the resource meanwhile. The stored entry is not removed here, so a failed attempt can be
    // repeated with the same id.
    const auto updates = updates_.copy();
    if (!updates.contains(id)) return fail("The resource id {} is invalid", id);
    // A second call fails at once instead of waiting. The lock is held until this function
    // returns, and so covers both download and installation.
    const std::unique_lock lock(installation_mutex_, std::try_to_lock);
    if (!lock) return fail("An update is already being installed");

    ASSIGN_OR_RETURN(const auto package, updater_.download(updates.at(id), progress_channel(call.window, channel)));
    RETURN_IF_ERROR(install(package).context("Failed to install the update"));
    return Json();
}

UpdateProgress UpdaterService::progress_channel(const std::string& window, CallbackId channel) {
    // The window and channel are captured by copy because the callbacks outlive this function's
    // parameters.
    const auto send = [this, window, channel](std::string_view event, const Json& data) {
        bridge_.send(window, channel, {{"event", event}, {"data", data}});
    };
    return {
        .on_started =
            [send](auto total_bytes) {
                send("Started", {{"contentLength", encode_json(total_bytes)}});
            },
        .on_piece =
            [send](std::size_t bytes) {
                // The length of this piece alone; a page that wants the total so far must add the
                // pieces up.
                send("Progress", {{"chunkLength", bytes}});
            },
        .on_finished = [send] { send("Finished", nullptr); },
    };
}

Result<void> UpdaterService::install(const VerifiedPackage& package) {
    // Windows does not let a running program's files be replaced.
    if (platform::platform_name() == "windows") {
        RETURN_IF_ERROR(start_installer(package.bytes()));
        // Reached only if the installer was started; otherwise the error is returned and the
        // program keeps running.
        request_exit_();
        return {};
    }
    ASSIGN_OR_RETURN(const auto executable, platform::executable_path());
    return replace_program_folder(executable, package.bytes());
}

}  // namespace quenlix
