#include "platform/windows/clipboard_snapshot.h"

#include "platform/clipboard.h"

namespace quenlix::platform {
namespace {

/// The others are handles, or hold one, that end with their owner's turn.
bool is_plain_memory(UINT format) {
    switch (format) {
        case CF_METAFILEPICT:
        case CF_PALETTE:
        case CF_ENHMETAFILE:
        case CF_OWNERDISPLAY:
        case CF_DSPTEXT:
        case CF_DSPBITMAP:
        case CF_DSPMETAFILEPICT:
        case CF_DSPENHMETAFILE: return false;
        default: return format < CF_PRIVATEFIRST || format > CF_GDIOBJLAST;
    }
}

}  // namespace

ClipboardSnapshot ClipboardSnapshot::take(const ClipboardLock& clipboard) {
    ClipboardSnapshot snapshot;
    for (const UINT format : clipboard.formats()) {
        if (format == CF_BITMAP) {
            // Not as a DIB section, whose pixels would lie in our memory, out of other programs' reach.
            snapshot.bitmap_.reset(CopyImage(GetClipboardData(CF_BITMAP), IMAGE_BITMAP, 0, 0, 0));
        } else if (auto bytes = is_plain_memory(format) ? clipboard.read(format, kMaxSavedFormatBytes) : std::nullopt) {
            snapshot.formats_.emplace_back(format, std::move(*bytes));
        }
    }
    return snapshot;
}

Result<void> ClipboardSnapshot::restore(ClipboardLock& clipboard) && {
    RETURN_IF_ERROR(clipboard.clear());
    for (const auto& [format, bytes] : formats_) std::ignore = put_on_clipboard(format, bytes);
    if (bitmap_ && SetClipboardData(CF_BITMAP, bitmap_.get()) != nullptr) std::ignore = bitmap_.release();
    return {};
}

}  // namespace quenlix::platform
