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

/// Who asked for a published text, as far as the system can tell.
enum class Reader {
    /// The application that had the keyboard focus when the paste keys were sent.
    FocusedApplication,
    /// Another one, such as a clipboard history.
    OtherApplication,
    /// Where the focus cannot be told, or the reader cannot be identified.
    Unknown,
};

/// Where a paste offers its text. Terminals on X11 paste the primary selection on Shift+Insert; where the system has
/// none, both are the clipboard alone.
enum class PasteSelections { Clipboard, ClipboardAndPrimary };

/// Borrows the clipboard for one paste. It answers other applications on a thread of its own, and may be called on any
/// thread, one at a time. A text that is still published when it is destroyed stays on the clipboard.
class ClipboardOwner {
public:
    virtual ~ClipboardOwner() = default;

    /// Copies every format that can be put back later. Changes nothing.
    virtual Result<void> save_previous() = 0;

    /// Offers the text, marked so that clipboard histories and cloud clipboards pass it over. `on_read` is called, on
    /// the answering thread, whenever an application asks for it; nobody is refused the text. With the primary
    /// selection, first copies what that holds. After a failure the clipboard may have changed.
    virtual Result<void> publish(const std::string& text, std::function<void(Reader)> on_read) = 0;

    /// Takes the application that has the keyboard focus now as the one whose reads are the paste's. For just before
    /// the paste keys.
    virtual void take_focus_as_target() = 0;

    /// False once anything else has been put on the clipboard, or it has been emptied.
    virtual bool is_still_published() = 0;

    /// True where the system may have handed the text to the target without asking, so that its read went unseen: it
    /// keeps a copy once the text has been rendered for another application after the target was taken.
    virtual bool may_answer_unseen() = 0;

    /// Replaces the clipboard with what was saved. Fails only when the clipboard cannot be had at all.
    virtual Result<void> restore_previous() = 0;

    /// Puts back what the primary selection held before `publish`, unless something else has taken it since. Does
    /// nothing for an owner of the clipboard alone.
    virtual void restore_primary() = 0;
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
    virtual Result<std::unique_ptr<ClipboardOwner>> create_owner(PasteSelections selections) = 0;

    /// Where what we wrote would end with the process, asks the desktop to keep it. Also for the main thread.
    virtual void keep_after_exit() = 0;
};

Result<std::unique_ptr<Clipboard>> create_clipboard();

}  // namespace quenlix::platform
