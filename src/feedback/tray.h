#pragma once

#include <cstdint>
#include <map>

#include "base/executor.h"
#include "base/guarded.h"
#include "feedback/tray_snapshot.h"
#include "platform/tray_icon.h"

namespace quenlix {

class Events;

/// Keeps the tray icon and its menu in step with the program. Each request takes a snapshot on its own thread; the main
/// thread applies only the newest, and of that only what has changed. Safe to call from any thread.
/// Must outlive the event loop.
class Tray final : public TrayIndicator {
public:
    using TakeSnapshot = std::function<TraySnapshot(TrayState)>;
    using CreateIcon = std::function<Result<std::unique_ptr<platform::TrayIcon>>(const platform::Image&)>;

    /// Main thread only. Fails without the idle picture or the icon.
    static Result<std::unique_ptr<Tray>> create(Executor& main_thread, fs::path resource_dir,
                                                TakeSnapshot take_snapshot, const CreateIcon& create_icon);

    /// From now on, syncs after every event that can change the menu.
    void follow(Events& events);

    void set_tray_state(TrayState state) override;
    void sync_tray();
    void set_tray_visibility(bool visible);

    /// Takes the icon away, which Windows would go on showing after the process. Main thread, after the event loop.
    void shut_down();

private:
    using SharedImage = std::shared_ptr<const platform::Image>;

    struct TraySyncState {
        TrayState state = TrayState::Idle;
        std::uint64_t request_counter = 0;
        /// The newest snapshot, its picture unless that failed to load, and the number of its request.
        TraySnapshot pending;
        SharedImage pending_image;
        std::uint64_t pending_request = 0;
        /// Whether an apply waits in the main thread's queue.
        bool apply_pending = false;
    };

    Tray(Executor& main_thread, fs::path resource_dir, TakeSnapshot take_snapshot);

    void request_sync(std::optional<TrayState> new_state);
    Result<SharedImage> load_icon(const std::string& path);

    // Main thread only.
    void build_tray_menu();
    void install_icon(const std::string& path, const SharedImage& image);
    void install_menu(const TrayMenuInputs& inputs);

    Executor& main_thread_;
    const fs::path resource_dir_;
    const TakeSnapshot take_snapshot_;
    Guarded<TraySyncState> sync_;
    Guarded<std::map<std::string, SharedImage>> icon_cache_;

    // Main thread only. What failed to install is not recorded, so the next apply tries it again.
    std::unique_ptr<platform::TrayIcon> icon_;
    std::string applied_icon_;
    std::optional<TrayMenuInputs> applied_menu_;
};

}  // namespace quenlix
