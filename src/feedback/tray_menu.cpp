/*
 * Turns a snapshot's inputs into the list of items that the tray shows, from top to bottom. It
 * reads no settings and asks no manager, so apart from the product's version and the lock on
 * update checks the menu follows from the inputs alone. The ids given here are the ones that the
 * click handler compares, and a model's id travels inside its item's id.
 */
#include "feedback/tray_menu.h"

#include "base/environment.h"
#include "base/product.h"
#include "base/text.h"
#include "feedback/tray_i18n.h"

namespace quenlix {
namespace {

using platform::TrayMenuItem;
using Kind = TrayMenuItem::Kind;

// One check item per downloaded model. The title is the selected model's name, or `fallback_title`
// when the selection is empty or not in the list.
TrayMenuItem model_submenu(const TrayMenuInputs& inputs, std::string_view fallback_title) {
    TrayMenuItem submenu{.kind = Kind::Submenu, .id = "model_submenu", .text = std::string(fallback_title)};
    for (const TrayModelEntry& model : inputs.models) {
        // The name of a user's own model is that of its file, which need not be text.
        const TrayMenuItem item{.kind = Kind::Check,
                                .id = std::string(tray_item::kModelSelect) + model.id,
                                .text = to_valid_utf8(model.name),
                                .checked = model.id == inputs.selected_model};
        if (item.checked) submenu.text = item.text;
        submenu.children.push_back(item);
    }
    return submenu;
}

}  // namespace

std::string version_label() {
    return fmt::format("{} v{}", kProductName, product_version());
}

platform::TrayMenu make_tray_menu(const TrayMenuInputs& inputs) {
    const TrayLabels& labels = tray_labels_for_language(inputs.app_language);
    platform::TrayMenu menu;
    // The reference returned is good only until the next item is added, since growing the menu may
    // move its items. That is why it is used within the same statement below.
    const auto add = [&](const char* id, std::string_view text) -> TrayMenuItem& {
        return menu.emplace_back(TrayMenuItem{.id = id, .text = std::string(text)});
    };
    const auto add_separator = [&] { menu.push_back({.kind = Kind::Separator}); };

    add("version", version_label()).enabled = false;
    add_separator();
    // With update checks unlocked, the idle menu has 11 entries, separators included, and the busy
    // one 10: cancel and its separator come in, while the submenu, the unload item and their
    // separator go.
    if (inputs.busy) {
        add(tray_item::kCancel, labels.cancel);
        add_separator();
    }
    add(tray_item::kCopyLastTranscript, labels.copy_last_transcript);
    add_separator();
    if (!inputs.busy) {
        menu.push_back(model_submenu(inputs, labels.model));
        // Stays in the menu but greyed out while no model is loaded.
        add(tray_item::kUnloadModel, labels.unload_model).enabled = inputs.model_loaded;
        add_separator();
    }
    add(tray_item::kSettings, labels.settings).ctrl_accelerator = ',';
    // A lock removes the item altogether, whereas the user's own setting only disables it.
    if (!update_checks_locked()) {
        add(tray_item::kCheckUpdates, labels.check_updates).enabled = inputs.update_checks_enabled;
    }
    add_separator();
    add(tray_item::kQuit, labels.quit).ctrl_accelerator = 'Q';
    return menu;
}

}  // namespace quenlix
