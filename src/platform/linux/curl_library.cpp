#include "platform/linux/curl_library.h"

#include <malloc.h>

#include <mutex>

#include "base/platform/linux/opened_library.h"

namespace quenlix::platform {
namespace {

/// Opening, initialising, cleaning up and closing all happen under one lock: libcurl's global start and end are not
/// safe to run at the same time as each other.
struct Holders {
    std::mutex mutex;
    std::weak_ptr<const CurlLibrary> library;
    std::shared_ptr<const CurlLibrary> kept;
};

Holders& holders() {
    // Never destroyed: a library kept for a thread that may still run in it must outlive the program's own clean-up.
    static auto* const made = new Holders;
    return *made;
}

constexpr std::tuple kFunctions{
    os::Symbol{&CurlLibrary::global_init, "curl_global_init"},
    os::Symbol{&CurlLibrary::global_cleanup, "curl_global_cleanup"},
    os::Symbol{&CurlLibrary::easy_init, "curl_easy_init"},
    os::Symbol{&CurlLibrary::easy_setopt, "curl_easy_setopt"},
    os::Symbol{&CurlLibrary::easy_getinfo, "curl_easy_getinfo"},
    os::Symbol{&CurlLibrary::easy_strerror, "curl_easy_strerror"},
    os::Symbol{&CurlLibrary::easy_cleanup, "curl_easy_cleanup"},
    os::Symbol{&CurlLibrary::multi_init, "curl_multi_init"},
    os::Symbol{&CurlLibrary::multi_add_handle, "curl_multi_add_handle"},
    os::Symbol{&CurlLibrary::multi_remove_handle, "curl_multi_remove_handle"},
    os::Symbol{&CurlLibrary::multi_poll, "curl_multi_poll"},
    os::Symbol{&CurlLibrary::multi_perform, "curl_multi_perform"},
    os::Symbol{&CurlLibrary::multi_info_read, "curl_multi_info_read"},
    os::Symbol{&CurlLibrary::multi_strerror, "curl_multi_strerror"},
    os::Symbol{&CurlLibrary::multi_cleanup, "curl_multi_cleanup"},
    os::Symbol{&CurlLibrary::slist_append, "curl_slist_append"},
    os::Symbol{&CurlLibrary::slist_free_all, "curl_slist_free_all"},
};

/// The library's functions, once libcurl's global start has been made with them.
Result<CurlLibrary> start_curl(const os::OpenedLibrary& library) {
    ASSIGN_OR_RETURN(const CurlLibrary curl, library.find_all(kFunctions));
    if (const CURLcode code = curl.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        return fail("libcurl could not be initialised: {}", curl.easy_strerror(code));
    }
    return curl;
}

Result<std::shared_ptr<const CurlLibrary>> open_curl() {
    ASSIGN_OR_RETURN(const auto library, os::OpenedLibrary::open("libcurl.so.4"));
    auto started = start_curl(library);
    if (!started) {
        library.close();
        return fail_with(std::move(started.error()));
    }
    // A holder that comes while the last one closes the library opens it again: the system and libcurl both count.
    return std::shared_ptr<const CurlLibrary>(new CurlLibrary(*started), [library](const CurlLibrary* curl) {
        const std::scoped_lock lock(holders().mutex);
        curl->global_cleanup();
        delete curl;
        library.close();
        // What they held is free now, but the allocator keeps such pages unless it is asked to give them back.
        malloc_trim(0);
    });
}

}  // namespace

Result<std::shared_ptr<const CurlLibrary>> hold_curl_library() {
    auto& held = holders();
    const std::scoped_lock lock(held.mutex);
    if (auto library = held.library.lock()) return library;
    ASSIGN_OR_RETURN(auto library, open_curl());
    held.library = library;
    return library;
}

void keep_curl_library(std::shared_ptr<const CurlLibrary> library) {
    auto& held = holders();
    const std::scoped_lock lock(held.mutex);
    held.kept = std::move(library);
}

}  // namespace quenlix::platform
