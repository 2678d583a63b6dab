#include "platform/clipboard.h"

#include <algorithm>
#include <array>

#include "base/guarded.h"
#include "base/text.h"
#include "platform/linux/x11/paste_reader.h"
#include "platform/linux/x11/selection_reader.h"
#include "platform/linux/x11/selection_server.h"

namespace quenlix::platform {
namespace {

using x11::Property;
using x11::SelectionContent;
using x11::SelectionReader;
using x11::SelectionServer;

constexpr std::string_view kSelection = "CLIPBOARD";
constexpr std::string_view kPrimary = "PRIMARY";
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

/// Every format that can be put back later, for the server to offer.
SelectionContent save_formats(const SelectionServer& server, SelectionReader& reader) {
    SelectionContent saved;
    for (const std::string& target : reader.targets()) {
        if (has(kUnsavedTargets, target)) continue;
        if (auto value = reader.read(target, kMaxSavedFormatBytes); value && !value->bytes.empty()) {
            saved.push_back({server.atom(target), std::make_shared<const Property>(std::move(*value))});
        }
    }
    return saved;
}

/// The client that had the keyboard focus at the paste keys; none before them, or where it could not be told. Shared
/// with the formats on offer, which stay on the selection after the owner has gone.
using Target = Guarded<std::optional<x11::Client>>;

std::function<void(xcb_window_t)> telling_the_reader(const SelectionServer& server,
                                                     std::shared_ptr<const Target> target,
                                                     std::function<void(Reader)> on_read) {
    return [&connection = server.connection(), target = std::move(target),
            on_read = std::move(on_read)](xcb_window_t requestor) {
        const std::optional<x11::Client> focused = target->copy();
        if (!focused) return on_read(Reader::Unknown);
        x11::Client reader{connection.client_of(requestor)};
        // Where the client is another, its process tells whether it reads for the target.
        if (reader.id != focused->id && focused->process) reader = x11::client_that_made(connection, requestor);
        on_read(x11::reader_of(*focused, reader));
    };
}

class SelectionOwner final : public ClipboardOwner {
public:
    SelectionOwner(SelectionServer& server, SelectionServer* primary) : server_(server), primary_(primary) {}

    Result<void> save_previous() override {
        ASSIGN_OR_RETURN(auto reader, SelectionReader::open(kSelection));
        previous_ = save_formats(server_, reader);
        return {};
    }

    // The primary selection goes first, so that a failure on the clipboard can give it back at once.
    Result<void> publish(const std::string& text, std::function<void(Reader)> on_read) override {
        if (primary_ != nullptr) {
            ASSIGN_OR_RETURN(auto reader, SelectionReader::open(kPrimary));
            previous_primary_ = save_formats(*primary_, reader);
            ASSIGN_OR_RETURN(published_primary_, primary_->offer(offered(*primary_, text, on_read)));
        }
        auto published = server_.offer(offered(server_, text, on_read));
        if (!published) {
            restore_primary();
            return fail_with(std::move(published).error());
        }
        published_ = *published;
        return {};
    }

    void take_focus_as_target() override {
        const x11::Connection& connection = server_.connection();
        const xcb_window_t focus = connection.input_focus();
        *target_->lock() = focus == XCB_NONE ? std::nullopt : std::optional(x11::client_that_made(connection, focus));
    }

    bool is_still_published() override { return server_.is_current(published_); }
    // Every read asks the owner.
    bool may_answer_unseen() override { return false; }
    Result<void> restore_previous() override { return offer(server_, previous_); }

    void restore_primary() override {
        if (primary_ != nullptr && primary_->is_current(published_primary_)) {
            std::ignore = offer(*primary_, std::move(previous_primary_));
        }
    }

private:
    SelectionContent offered(const SelectionServer& server, const std::string& text,
                             const std::function<void(Reader)>& on_read) const {
        SelectionContent content = text_formats(server, text);
        const auto on_request = telling_the_reader(server, target_, on_read);
        for (auto& format : content) format.on_read = on_request;
        // The one mark for clipboard managers on X11, though few of them honour it.
        content.push_back(format_of(server, "x-kde-passwordManagerHint", "secret"));
        return content;
    }

    SelectionServer& server_;
    SelectionServer* primary_;
    SelectionContent previous_;
    SelectionContent previous_primary_;
    SelectionServer::Ticket published_ = 0;
    SelectionServer::Ticket published_primary_ = 0;
    std::shared_ptr<Target> target_ = std::make_shared<Target>();
};

class SelectionClipboard final : public Clipboard {
public:
    SelectionClipboard(x11::Connection connection, x11::Connection primary_connection)
        : server_(std::move(connection), kSelection), primary_(std::move(primary_connection), kPrimary) {}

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

    Result<std::unique_ptr<ClipboardOwner>> create_owner(PasteSelections selections) override {
        return std::make_unique<SelectionOwner>(
            server_, selections == PasteSelections::ClipboardAndPrimary ? &primary_ : nullptr);
    }

    // A clipboard manager answers this request once it has copied everything.
    void keep_after_exit() override {
        if (!server_.is_owner()) return;
        if (auto manager = SelectionReader::open("CLIPBOARD_MANAGER")) manager->read("SAVE_TARGETS");
    }

private:
    SelectionServer server_;
    /// Only pastes offer their text here.
    SelectionServer primary_;
};

}  // namespace

Result<std::unique_ptr<Clipboard>> create_clipboard() {
    ASSIGN_OR_RETURN(auto connection, x11::Connection::open());
    ASSIGN_OR_RETURN(auto primary_connection, x11::Connection::open());
    return std::make_unique<SelectionClipboard>(std::move(connection), std::move(primary_connection));
}

}  // namespace quenlix::platform
