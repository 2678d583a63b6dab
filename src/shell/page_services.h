#pragma once

#include "base/executor.h"
#include "platform/desktop.h"
#include "shell/app_paths.h"

namespace quenlix {

class Bridge;

/// Adds the services that the pages call directly: version, locale, dialog, opener, file reading and restart.
void add_page_services(Bridge& bridge, platform::Desktop& desktop, Executor& pool, const AppPaths& paths,
                       Job request_restart);

}  // namespace quenlix
