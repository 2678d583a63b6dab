#include "platform/opener.h"

#include "base/file.h"
#include "base/platform/windows/wide_text.h"
#include "base/text.h"
#include "platform/windows/win32.h"

#include <shellapi.h>

namespace quenlix::platform {
namespace {

// The shell, unlike CreateProcess, asks for the user's consent when an installer needs more rights than ours.
Result<void> open_with_shell(const std::wstring& target) {
    const ComApartment apartment;
    SHELLEXECUTEINFOW request{
        .cbSize = sizeof(SHELLEXECUTEINFOW),
        // The hand-over is complete on return, since this thread may have no message loop and the program may end.
        .fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
        .lpFile = target.c_str(),
        .nShow = SW_SHOWNORMAL,
    };
    if (!ShellExecuteExW(&request)) return system_failure();
    return {};
}

}  // namespace

Result<void> open_url(const std::string& url) {
    // The shell pastes the URL into its program's command line, where these two would begin another argument.
    return open_with_shell(to_wide(replace_all(replace_all(url, "\"", "%22"), " ", "%20")));
}

Result<void> open_path(const fs::path& path) {
    if (!path_exists(path)) return fail("{} does not exist", path);
    // Given a folder's bare name, the shell prefers a program of that name beside it.
    return open_with_shell((is_folder(path) ? path / "" : fs::path(path)).make_preferred());
}

}  // namespace quenlix::platform
