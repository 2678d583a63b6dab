#pragma once

#include <atomic>
#include <map>

#include "base/executor.h"
#include "shell/bridge.h"
#include "shell/updater/updater.h"

namespace quenlix {

/// The updater as the pages see it. Adds its commands to the bridge, and must live as long as that.
class UpdaterService {
public:
    /// `request_exit` is called when an installer has taken over and needs the program's files free.
    UpdaterService(Updater updater, Bridge& bridge, Executor& pool, Job request_exit);

private:
    Result<Json> check();
    Result<Json> download_and_install(const CommandCall& call);
    UpdateProgress progress_channel(const std::string& window, CallbackId channel);
    Result<void> install(const VerifiedPackage& package);

    const Updater updater_;
    Bridge& bridge_;
    Job request_exit_;
    /// What checks have found, by the resource id under which a page holds it.
    Guarded<std::map<std::uint64_t, Update>> updates_;
    std::atomic<std::uint64_t> last_resource_id_ = 0;
    std::mutex installation_mutex_;
};

}  // namespace quenlix
