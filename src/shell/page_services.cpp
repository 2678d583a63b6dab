/*
 * Registers the "plugin:" commands through which pages reach the system: version, locale, links,
 * restart, files and dialogs. Quick ones answer on the main thread, file reading goes to the pool,
 * and the dialog answers once the user has chosen. The helpers check the arguments before they
 * act, and their errors travel back to the page as the command's answer.
 */
#include "shell/page_services.h"

#include <algorithm>

#include "base/crypto.h"
#include "base/file.h"
#include "base/json_encode.h"
#include "base/product.h"
#include "platform/opener.h"
#include "platform/system_info.h"
#include "shell/bridge.h"

namespace quenlix {
namespace {

using platform::Question;

Result<Json> open_url(const CommandCall& call) {
    constexpr std::string_view kAllowedPrefixes[] = {"mailto:", "tel:", "http://", "https://"};
    ASSIGN_OR_RETURN(const auto url, text_argument(call, "url"));
    if (std::ranges::none_of(kAllowedPrefixes, [&](std::string_view prefix) { return url.starts_with(prefix); })) {
        return fail("Not allowed to open url {}", url);
    }
    RETURN_IF_ERROR(platform::open_url(url));
    return Json();
}

Result<Json> read_file_as_base64(const CommandCall& call, const AppPaths& paths) {
    ASSIGN_OR_RETURN(const auto text, text_argument(call, "path"));
    const fs::path path = path_from_utf8(text);
    // The path comes from the page, so this check must stay ahead of the read. Only the app's data
    // and resource folders are open to it.
    if (!is_inside(paths.app_data_dir, path) && !is_inside(paths.resource_dir, path)) {
        return fail("forbidden path: {}", path);
    }
    ASSIGN_OR_RETURN(const auto bytes, read_file(path).context(fmt::format("failed to read {}", path)));
    // A JSON string holds text, so the raw bytes need an encoding.
    return Json(base64_encode(bytes));
}

Result<Question> question_of(const CommandCall& call) {
    // The message is the one required argument; the rest have defaults.
    ASSIGN_OR_RETURN(auto message, text_argument(call, "message"));
    const auto kind = string_member(call.arguments, "kind");
    // An absent or unknown kind compares unequal to both names and ends up as Info.
    return Question{
        .kind = kind == "warning" ? Question::Kind::Warning
                : kind == "error" ? Question::Kind::Error
                                  : Question::Kind::Info,
        .title = string_member(call.arguments, "title").value_or(std::string(kProductName)),
        .message = std::move(message),
        .yes_label = string_member(call.arguments, "yesButtonLabel").value_or("Yes"),
        .no_label = string_member(call.arguments, "noButtonLabel").value_or("No"),
    };
}

}  // namespace

void add_page_services(Bridge& bridge, platform::Desktop& desktop, Executor& pool, const AppPaths& paths,
                       Job request_restart) {
    bridge.add_service("plugin:app|version", [](const CommandCall&) { return Json(product_version()); });
    bridge.add_service("plugin:os|locale", [](const CommandCall&) { return encode_json(platform::system_locale()); });
    bridge.add_service("plugin:opener|open_url", open_url);
    // The service keeps the job for as long as the bridge lives. The page's answer is sent only
    // after the job returns.
    bridge.add_service("plugin:process|restart", [request_restart = std::move(request_restart)](const CommandCall&) {
        request_restart();
        return Json();
    });
    // Reading on the pool keeps a large file from holding up the main thread. The paths are held
    // by reference and must outlive the service.
    bridge.add_background_service("plugin:fs|read_file", pool,
                                  [&paths](const CommandCall& call) { return read_file_as_base64(call, paths); });
    bridge.add_deferred_service("plugin:dialog|ask", [&desktop](const CommandCall& call) {
        const auto question = question_of(call);
        // A deferred service has to answer on each way out, so a bad argument is reported here and
        // no dialog opens.
        if (!question) return call.respond(fail_with(question.error()));
        // The callback takes its own copy of respond, since the call may be gone when the user
        // answers. Declining gives the value false, not an error.
        desktop.ask(*question, [respond = call.respond](bool confirmed) { respond(Json(confirmed)); });
    });
}

}  // namespace quenlix
