/*
 * Brings the tray icon and menu up to date in two steps. A request, on its caller's thread,
 * numbers itself, takes a snapshot, loads the picture and leaves both as pending if no newer
 * request has done so. One queued job on the main thread then compares the pending snapshot with
 * what was last installed and replaces only the parts that differ. The pending data and the
 * picture cache are shared between threads under separate locks.
 */
#include "feedback/tray.h"

#include "base/log.h"
#include "base/stopwatch.h"
#include "feedback/tray_menu.h"
#include "shell/events.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::tray"};

}  // namespace

Result<std::unique_ptr<Tray>> Tray::create(Executor& main_thread, fs::path resource_dir, TakeSnapshot take_snapshot,
                                           const CreateIcon& create_icon) {
    std::unique_ptr<Tray> tray(new Tray(main_thread, std::move(resource_dir), std::move(take_snapshot)));
    ASSIGN_OR_RETURN(const auto image, tray->load_icon(tray->take_snapshot_(TrayState::Idle).icon_path));
    // The icon must exist before the first sync, because the apply that the sync posts uses it
    // without a check. That apply also installs the first menu.
    ASSIGN_OR_RETURN(tray->icon_, create_icon(*image).context("Failed to create the tray icon"));
    tray->sync_tray();
    return tray;
}

Tray::Tray(Executor& main_thread, fs::path resource_dir, TakeSnapshot take_snapshot)
    : main_thread_(main_thread), resource_dir_(std::move(resource_dir)), take_snapshot_(std::move(take_snapshot)) {}

void Tray::follow(Events& events) {
    for (const char* name :
         {"model-state-changed", "models-updated", "model-deleted", "model-download-complete", "settings-changed"}) {
        events.listen(name, [this](const Event&) { sync_tray(); });
    }
}

void Tray::set_tray_state(TrayState state) {
    request_sync(state);
}

void Tray::sync_tray() {
    request_sync(std::nullopt);
}

void Tray::set_tray_visibility(bool visible) {
    main_thread_.post([this, visible] {
        if (const auto done = icon_->set_visible(visible)) {
            kLog.info("Tray visibility set to: {}", visible);
        } else {
            kLog.error("Failed to set tray visibility: {}", done.error());
        }
    });
}

void Tray::shut_down() {
    (void)icon_->set_visible(false);
}

void Tray::request_sync(std::optional<TrayState> new_state) {
    // Numbered under the same lock as the state is written, so a higher number never carries an older state.
    const auto [request, state] = [&] {
        // The lock is released before the snapshot and the picture are taken, so slow work holds
        // up no other request. The price is that requests can finish out of order, which the
        // number settles below.
        const auto sync = sync_.lock();
        if (new_state) sync->state = *new_state;
        return std::pair(++sync->request_counter, sync->state);
    }();

    TraySnapshot snapshot = take_snapshot_(state);
    const auto image = load_icon(snapshot.icon_path);
    if (!image) kLog.error("{}", image.error());

    const auto sync = sync_.lock();
    // If request 5 has stored its snapshot before request 4 gets here, 4 is dropped. Nothing is
    // lost, since 5 saw a state at least as new.
    if (request < sync->pending_request) {
        kLog.trace("tray sync: request {} superseded by {}", request, sync->pending_request);
        return;
    }
    sync->pending = std::move(snapshot);
    sync->pending_image = image.value_or(nullptr);
    sync->pending_request = request;
    // One queued apply serves all requests that arrive before it runs, because it reads the
    // pending snapshot only then.
    if (std::exchange(sync->apply_pending, true)) {
        kLog.trace("tray sync: apply already pending");
    } else {
        main_thread_.post([this] { build_tray_menu(); });
    }
}

Result<Tray::SharedImage> Tray::load_icon(const std::string& path) {
    // Looking up an unknown path leaves a null entry, which counts as a miss, so a picture that
    // failed to load is tried again next time. The lock is not held while decoding; two threads
    // may decode the same file, and the later one replaces the entry.
    if (SharedImage cached = (*icon_cache_.lock())[path]) return cached;
    auto decoded = platform::load_png(resource_dir_ / path_from_utf8(path));
    if (!decoded) return fail("Failed to load tray icon '{}': {}", path, decoded.error());
    const auto image = std::make_shared<const platform::Image>(std::move(*decoded));
    icon_cache_.lock()->insert_or_assign(path, image);
    return image;
}

void Tray::build_tray_menu() {
    const Stopwatch stopwatch;
    const auto [snapshot, image] = [&] {
        const auto sync = sync_.lock();
        // Cleared under the same lock as the copy is made. A request that stores its snapshot
        // after this finds the flag down and posts a new apply; clearing it later could leave that
        // snapshot waiting with no apply to install it.
        sync->apply_pending = false;
        return std::pair(sync->pending, sync->pending_image);
    }();

    const bool icon_changed = applied_icon_ != snapshot.icon_path;
    const bool menu_changed = applied_menu_ != snapshot.menu;
    if (!icon_changed && !menu_changed) {
        kLog.trace("tray apply: nothing changed");
        return;
    }
    // The two parts are independent: a picture that cannot be installed does not keep the menu
    // from being updated.
    if (icon_changed) install_icon(snapshot.icon_path, image);
    if (menu_changed) install_menu(snapshot.menu);
    kLog.debug("tray apply: icon={} menu={} busy={} took={}", icon_changed ? snapshot.icon_path : "unchanged",
               menu_changed ? "rebuilt" : "unchanged", snapshot.menu.busy, stopwatch.elapsed());
}

void Tray::install_icon(const std::string& path, const SharedImage& image) {
    // The picture is null when the request could not load it. The icon then keeps its present
    // picture.
    if (!image) {
        kLog.error("Tray icon '{}' is not loaded", path);
    } else if (const auto installed = icon_->set_image(*image); !installed) {
        kLog.error("Failed to update tray icon '{}': {}", path, installed.error());
    } else {
        applied_icon_ = path;
    }
}

void Tray::install_menu(const TrayMenuInputs& inputs) {
    if (const auto installed = icon_->set_menu(make_tray_menu(inputs))) {
        applied_menu_ = inputs;
    } else {
        kLog.error("Failed to set tray menu: {}", installed.error());
    }
}

}  // namespace quenlix
