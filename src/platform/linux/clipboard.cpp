#include "platform/clipboard.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "platform/linux/x11/selection_reader.h"
#include "platform/linux/x11/selection_server.h"

namespace quenlix::platform {
namespace {

using x11::Property;
using x11::SelectionContent;
using x11::SelectionReader;
using x11::SelectionServer;

constexpr std::string_view kSelection = "CLIPBOARD";
constexpr std::array kUtf8Targets{"UTF8_STRING", "text/plain;charset=utf-8"};

/// Targets that are requests to the owner, or name something that it frees when it loses the selection.
constexpr auto kUnsavedTargets =
    std::to_array<std::string_view>({"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE", "INSERT_SELECTION",
                                     "INSERT_PROPERTY", "PIXMAP", "BITMAP", "DRAWABLE", "COLORMAP"});

bool has(const auto& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

x11::SelectionFormat format_of(const SelectionServer& server, std::string_view target, std::string bytes) {
    const xcb_atom_t atom = server.atom(target);
    return {atom, std::make_shared<const Property>(Property{atom, 8, std::move(bytes)})};
}

SelectionContent text_formats(const SelectionServer& server, const std::string& text) {
    SelectionContent content;
    for (const char* target : kUtf8Targets) content.push_back(format_of(server, target, text));
    // Here the owner chooses the encoding, and tells it by the type.
    content.push_back({server.atom("TEXT"), content.front().value});
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; })) {
        for (const char* target : {"STRING", "text/plain"}) content.push_back(format_of(server, target, text));
    }
    return content;
}

std::string latin1_to_utf8(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes) append_utf8(text, byte);
    return text;
}

Result<void> offer(SelectionServer& server, SelectionContent content) {
    RETURN_IF_ERROR(server.offer(std::move(content)));
    return {};
}

class SelectionOwner final : public ClipboardOwner {
public:
    explicit SelectionOwner(SelectionServer& server) : server_(server) {}

    Result<void> save_previous() override {
        ASSIGN_OR_RETURN(auto reader, SelectionReader::open(kSelection));
        for (const std::string& target : reader.targets()) {
            if (has(kUnsavedTargets, target)) continue;
            if (auto value = reader.read(target, kMaxSavedFormatBytes); value && !value->bytes.empty()) {
                previous_.push_back({server_.atom(target), std::make_shared<const Property>(std::move(*value))});
            }
        }
        return {};
    }

    Result<void> publish(const std::string& text, std::function<void(Reader)> on_read) override {
        SelectionContent content = text_formats(server_, text);
        for (auto& format : content) format.on_read = [on_read] { on_read(Reader::Unknown); };
        // The one mark that clipboard managers on X11 agree to respect.
        content.push_back(format_of(server_, "x-kde-passwordManagerHint", "secret"));
        ASSIGN_OR_RETURN(published_, server_.offer(std::move(content)));
        return {};
    }

    // Every read counts for now.
    void take_focus_as_target() override {}

    bool is_still_published() override { return server_.is_current(published_); }
    Result<void> restore_previous() override { return offer(server_, previous_); }
    void restore_primary() override {}

private:
    SelectionServer& server_;
    SelectionContent previous_;
    SelectionServer::Ticket published_ = 0;
};

class SelectionClipboard final : public Clipboard {
public:
    explicit SelectionClipboard(x11::Connection connection) : server_(std::move(connection), kSelection) {}

    // Only what is listed is asked for: some owners answer every request with the one format that they have.
    std::optional<std::string> read_text() override {
        auto reader = SelectionReader::open(kSelection);
        if (!reader) return std::nullopt;
        const std::vector targets = reader->targets();
        for (const char* target : kUtf8Targets) {
            if (auto value = has(targets, target) ? reader->read(target) : std::nullopt) return std::move(value->bytes);
        }
        for (const char* target : {"text/plain", "STRING"}) {
            if (const auto value = has(targets, target) ? reader->read(target) : std::nullopt) {
                return is_valid_utf8(value->bytes) ? value->bytes : latin1_to_utf8(value->bytes);
            }
        }
        return std::nullopt;
    }

    std::optional<ClipboardImage> read_image() override {
        auto reader = SelectionReader::open(kSelection);
        if (!reader) return std::nullopt;
        std::vector targets = reader->targets();
        // PNG loses nothing, and every application reads it.
        std::stable_partition(targets.begin(), targets.end(),
                              [](const std::string& target) { return target == "image/png"; });
        for (const std::string& target : targets) {
            if (!target.starts_with("image/")) continue;
            if (auto value = reader->read(target)) return ClipboardImage{target, std::move(value->bytes)};
        }
        return std::nullopt;
    }

    Result<void> write_text(const std::string& text) override { return offer(server_, text_formats(server_, text)); }

    Result<void> write_image(const ClipboardImage& image) override {
        return offer(server_, {format_of(server_, image.format, image.bytes)});
    }

    Result<void> clear() override { return offer(server_, {}); }

    Result<std::unique_ptr<ClipboardOwner>> create_owner(PasteSelections) override {
        return std::make_unique<SelectionOwner>(server_);
    }

    // A clipboard manager answers this request once it has copied everything.
    void keep_after_exit() override {
        if (!server_.is_owner()) return;
        if (auto manager = SelectionReader::open("CLIPBOARD_MANAGER")) manager->read("SAVE_TARGETS");
    }

private:
    SelectionServer server_;
};

}  // namespace

Result<std::unique_ptr<Clipboard>> create_clipboard() {
    ASSIGN_OR_RETURN(auto connection, x11::Connection::open());
    return std::make_unique<SelectionClipboard>(std::move(connection));
}

}  // namespace quenlix::platform
