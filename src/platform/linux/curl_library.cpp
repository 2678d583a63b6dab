#include "platform/linux/curl_library.h"

#include "base/platform/linux/opened_library.h"

namespace quenlix::platform {
namespace {

Result<CurlLibrary> open_curl() {
    ASSIGN_OR_RETURN(const auto library, os::OpenedLibrary::open("libcurl.so.4"));
    CurlLibrary curl{};
    RETURN_IF_ERROR(library.find(curl.global_init, "curl_global_init"));
    RETURN_IF_ERROR(library.find(curl.easy_init, "curl_easy_init"));
    RETURN_IF_ERROR(library.find(curl.easy_setopt, "curl_easy_setopt"));
    RETURN_IF_ERROR(library.find(curl.easy_getinfo, "curl_easy_getinfo"));
    RETURN_IF_ERROR(library.find(curl.easy_strerror, "curl_easy_strerror"));
    RETURN_IF_ERROR(library.find(curl.easy_cleanup, "curl_easy_cleanup"));
    RETURN_IF_ERROR(library.find(curl.multi_init, "curl_multi_init"));
    RETURN_IF_ERROR(library.find(curl.multi_add_handle, "curl_multi_add_handle"));
    RETURN_IF_ERROR(library.find(curl.multi_remove_handle, "curl_multi_remove_handle"));
    RETURN_IF_ERROR(library.find(curl.multi_poll, "curl_multi_poll"));
    RETURN_IF_ERROR(library.find(curl.multi_perform, "curl_multi_perform"));
    RETURN_IF_ERROR(library.find(curl.multi_info_read, "curl_multi_info_read"));
    RETURN_IF_ERROR(library.find(curl.multi_strerror, "curl_multi_strerror"));
    RETURN_IF_ERROR(library.find(curl.multi_cleanup, "curl_multi_cleanup"));
    RETURN_IF_ERROR(library.find(curl.slist_append, "curl_slist_append"));
    RETURN_IF_ERROR(library.find(curl.slist_free_all, "curl_slist_free_all"));
    if (const CURLcode code = curl.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        return fail("libcurl could not be initialised: {}", curl.easy_strerror(code));
    }
    return curl;
}

}  // namespace

const Result<CurlLibrary>& curl_library() {
    // Made once, by whichever thread comes first: libcurl's global start is not safe to run twice at the same time.
    static const Result<CurlLibrary> opened = open_curl();
    return opened;
}

}  // namespace quenlix::platform
