#pragma once

#include "base/distribution.h"
#include "base/json_fwd.h"
#include "settings/app_settings.h"

namespace quenlix {

struct RestoredSettings {
    AppSettings settings;
    /// Whether the stored value was broken, outdated or incomplete, and should be replaced.
    bool repaired = false;
    /// Whether some of what was stored could not be read, and is not in the record.
    bool dropped = false;
};

/// Makes a usable record of whatever was stored, with its API keys plain: decodes or salvages it, brings old values
/// forward, and adds the bindings and providers that it lacks.
RestoredSettings restore_settings(const Json& stored, const Distribution& distribution);

}  // namespace quenlix
