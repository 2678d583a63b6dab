#pragma once

#include <string_view>

namespace quenlix {

struct TrayLabels {
    std::string_view cancel;
    std::string_view check_updates;
    std::string_view copy_last_transcript;
    /// The title of the models' submenu while none of them is selected.
    std::string_view model;
    std::string_view quit;
    std::string_view settings;
    std::string_view unload_model;
};

/// Takes any language tag, such as "de-AT" or "zh_Hant". English stands in for a language that has no labels.
const TrayLabels& tray_labels_for_language(std::string_view language);

}  // namespace quenlix
