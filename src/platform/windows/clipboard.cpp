#include "platform/clipboard.h"

#include <algorithm>
#include <cstring>

#include "base/platform/windows/wide_text.h"
#include "platform/windows/clipboard_snapshot.h"
#include "platform/windows/message_thread.h"
#include "platform/windows/paste_target.h"

namespace quenlix::platform {
namespace {

constexpr std::pair<const wchar_t*, DWORD> kExclusionFormats[] = {
    {L"ExcludeClipboardContentFromMonitorProcessing", 1},
    {L"CanIncludeInClipboardHistory", 0},
    {L"CanUploadToCloudClipboard", 0},
};

constexpr std::string_view kBitmap = "CF_DIB";
constexpr std::string_view kBitmapWithAlpha = "CF_DIBV5";

Result<void> put_text(std::string_view text) {
    const std::wstring wide = to_wide(text);
    return put_on_clipboard(CF_UNICODETEXT,
                            {reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t)});
}

/// Another program's text need not end in a NUL.
std::string decode_text(std::string_view bytes) {
    std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(wchar_t));
    return from_wide(wide.c_str());
}

/// Opens the clipboard on the window's thread, for the length of the action.
Result<void> with_clipboard(MessageThread& thread, const std::function<Result<void>(ClipboardLock&)>& action) {
    return thread.run([&]() -> Result<void> {
        ASSIGN_OR_RETURN(auto clipboard, ClipboardLock::open(thread.window()));
        return action(clipboard);
    });
}

/// Announces the text without data, so that the system has to ask for it when an application first wants it.
class DelayedRenderingOwner final : public ClipboardOwner {
public:
    // A text that nobody has asked for would go with the window.
    ~DelayedRenderingOwner() override {
        if (!thread_ || !thread_->run([this] { return text_ && !rendered_; })) return;
        std::ignore = with_clipboard(*thread_, [this](ClipboardLock&) -> Result<void> {
            if (owns_clipboard()) render();
            return {};
        });
    }

    Result<void> start() {
        ASSIGN_OR_RETURN(thread_, MessageThread::start(L"QuenlixPasteTxWindow",
                                                       std::bind_front(&DelayedRenderingOwner::handle_message, this)));
        return {};
    }

    Result<void> save_previous() override {
        return with_clipboard(*thread_, [this](const ClipboardLock& clipboard) -> Result<void> {
            previous_ = ClipboardSnapshot::take(clipboard);
            return {};
        });
    }

    Result<void> publish(const std::string& text, std::function<void(Reader)> on_read) override {
        return thread_->run([&]() -> Result<void> {
            on_read_ = std::move(on_read);
            return offer(text);
        });
    }

    // Once rendered, the text stays with the system, which would hand it to the target without a word to us: offered
    // again, the target's read is seen, unless another application reads it first.
    void take_focus_as_target() override {
        thread_->run([this] {
            target_ = PasteTarget::take_foreground();
            if (text_ && rendered_ && owns_clipboard() && is_unchanged()) std::ignore = offer(std::string(*text_));
            // Where the offer failed.
            answers_unseen_ = text_ && rendered_;
        });
    }

    bool is_still_published() override {
        return thread_->run([this] { return owns_clipboard() && is_unchanged(); });
    }

    bool may_answer_unseen() override {
        return thread_->run([this] { return answers_unseen_; });
    }

    Result<void> restore_previous() override {
        return with_clipboard(*thread_, [this](auto& clipboard) { return std::move(previous_).restore(clipboard); });
    }

    // Windows has no primary selection.
    void restore_primary() override {}

private:
    bool owns_clipboard() const { return GetClipboardOwner() == thread_->window(); }
    bool is_unchanged() const { return published_sequence_ == GetClipboardSequenceNumber(); }

    Result<void> offer(std::string text) {
        RETURN_IF_ERROR(announce_text());
        text_ = std::move(text);
        rendered_ = false;
        // Only now, because closing the clipboard adds the converted formats, which counts as a change.
        published_sequence_ = GetClipboardSequenceNumber();
        return {};
    }

    Result<void> announce_text() {
        ASSIGN_OR_RETURN(auto clipboard, ClipboardLock::open(thread_->window()));
        RETURN_IF_ERROR(clipboard.clear());
        for (const auto& [name, value] : kExclusionFormats) {
            const std::string_view bytes(reinterpret_cast<const char*>(&value), sizeof value);
            std::ignore = put_on_clipboard(RegisterClipboardFormatW(name), bytes);
        }
        // Without data the call answers null whether or not it worked.
        SetLastError(ERROR_SUCCESS);
        SetClipboardData(CF_UNICODETEXT, nullptr);
        if (const DWORD error = GetLastError()) return fail("SetClipboardData failed: {}", system_error_text(error));
        return {};
    }

    void render() {
        // Rendering may itself count as a change, and must not pass for another program's.
        const bool was_unchanged = is_unchanged();
        if (text_ && !rendered_) rendered_ = put_text(*text_).has_value();
        if (was_unchanged) published_sequence_ = GetClipboardSequenceNumber();
    }

    // Whoever asks gets the text; only the counting depends on who it is.
    std::optional<LRESULT> handle_message(UINT message, WPARAM format, LPARAM) {
        switch (message) {
            case WM_RENDERFORMAT: {
                const Reader reader = target_ ? target_->identify_reader() : Reader::Unknown;
                if (on_read_) on_read_(reader);
                if (format == CF_UNICODETEXT) render();
                // What the system has rendered for another application, it hands to the target too, unseen.
                if (reader == Reader::OtherApplication && rendered_) answers_unseen_ = true;
                return 0;
            }
            case WM_DESTROYCLIPBOARD:
                text_.reset();
                published_sequence_.reset();
                return 0;
            default: return std::nullopt;
        }
    }

    // All of these belong to the thread.
    ClipboardSnapshot previous_;
    std::optional<std::string> text_;
    bool rendered_ = false;
    std::function<void(Reader)> on_read_;
    /// Until the keys are sent, no reader is told apart.
    std::optional<PasteTarget> target_;
    /// Since the target was taken, the system has kept a copy of the text.
    bool answers_unseen_ = false;
    std::optional<DWORD> published_sequence_;
    std::unique_ptr<MessageThread> thread_;
};

class SystemClipboard final : public Clipboard {
public:
    explicit SystemClipboard(std::unique_ptr<MessageThread> thread) : thread_(std::move(thread)) {}

    std::optional<std::string> read_text() override {
        std::optional<std::string> text;
        std::ignore = with_clipboard(*thread_, [&](const ClipboardLock& clipboard) -> Result<void> {
            if (const auto bytes = clipboard.read(CF_UNICODETEXT)) text = decode_text(*bytes);
            return {};
        });
        return text;
    }

    // The system converts every bitmap to both of these formats; the one listed first is closer to the original.
    std::optional<ClipboardImage> read_image() override {
        std::optional<ClipboardImage> image;
        std::ignore = with_clipboard(*thread_, [&](const ClipboardLock& clipboard) -> Result<void> {
            for (const UINT format : clipboard.formats()) {
                if (image || (format != CF_DIB && format != CF_DIBV5)) continue;
                if (auto bytes = clipboard.read(format)) {
                    image = {std::string(format == CF_DIB ? kBitmap : kBitmapWithAlpha), std::move(*bytes)};
                }
            }
            return {};
        });
        return image;
    }

    Result<void> write_text(const std::string& text) override {
        return replace([&] { return put_text(text); });
    }

    Result<void> write_image(const ClipboardImage& image) override {
        return replace([&] { return put_on_clipboard(image.format == kBitmap ? CF_DIB : CF_DIBV5, image.bytes); });
    }

    Result<void> clear() override { return with_clipboard(*thread_, &ClipboardLock::clear); }

    Result<std::unique_ptr<ClipboardOwner>> create_owner(PasteSelections) override {
        auto owner = std::make_unique<DelayedRenderingOwner>();
        RETURN_IF_ERROR(owner->start());
        return owner;
    }

    // What was written is already in the system's hands.
    void keep_after_exit() override {}

private:
    Result<void> replace(const auto& put) {
        return with_clipboard(*thread_, [&](ClipboardLock& clipboard) -> Result<void> {
            RETURN_IF_ERROR(clipboard.clear());
            return put();
        });
    }

    std::unique_ptr<MessageThread> thread_;
};

}  // namespace

Result<std::unique_ptr<Clipboard>> create_clipboard() {
    // Writing needs a window, and one that answers: the next program to copy something waits for it.
    const auto ignore = [](UINT, WPARAM, LPARAM) { return std::nullopt; };
    ASSIGN_OR_RETURN(auto thread, MessageThread::start(L"QuenlixClipboardWindow", ignore));
    return std::make_unique<SystemClipboard>(std::move(thread));
}

}  // namespace quenlix::platform
