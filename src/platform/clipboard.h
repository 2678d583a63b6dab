#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"

namespace quenlix::platform {

/// A picture in whichever encoding the system gave it; only the clipboard that it came from can read it.
struct ClipboardImage {
    std::string format;
    std::string bytes;
};

/// `ClipboardOwner::save_previous` leaves out a format that is larger.
inline constexpr std::size_t kMaxSavedFormatBytes = 64 << 20;

/// Borrows the clipboard for one paste. It answers other applications on a thread of its own, and may be called on any
/// thread, one at a time. A text that is still published when it is destroyed stays on the clipboard.
class ClipboardOwner {
public:
    virtual ~ClipboardOwner() = default;

    /// Copies every format that can be put back later. Changes nothing.
    virtual Result<void> save_previous() = 0;

    /// Offers the text, marked so that clipboard histories and cloud clipboards pass it over. `on_read` is called, on
    /// the answering thread, whenever an application asks for it. After a failure the clipboard may have changed.
    virtual Result<void> publish(const std::string& text, std::function<void()> on_read) = 0;

    /// False once anything else has been put on the clipboard, or it has been emptied.
    virtual bool is_still_published() = 0;

    /// Replaces the clipboard with what was saved. Fails only when the clipboard cannot be had at all.
    virtual Result<void> restore_previous() = 0;
};

/// The system's clipboard. Safe on any thread but the main one, whose windows it may have to wait for.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    /// None when there is none, or it cannot be read.
    virtual std::optional<std::string> read_text() = 0;
    virtual std::optional<ClipboardImage> read_image() = 0;

    /// Each replaces all that the clipboard held, as an ordinary copy does.
    virtual Result<void> write_text(const std::string& text) = 0;
    virtual Result<void> write_image(const ClipboardImage& image) = 0;
    virtual Result<void> clear() = 0;

    /// The owner must not outlive this object.
    virtual Result<std::unique_ptr<ClipboardOwner>> create_owner() = 0;

    /// Where what we wrote would end with the process, asks the desktop to keep it. Also for the main thread.
    virtual void keep_after_exit() = 0;
};

Result<std::unique_ptr<Clipboard>> create_clipboard();

}  // namespace quenlix::platform
