#pragma once

#include <curl/curl.h>

#include <memory>

#include "base/result.h"

namespace quenlix::platform {

/// The functions of libcurl that the program calls.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_global_cleanup) global_cleanup;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_strerror) multi_strerror;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

/// libcurl, opened and initialised unless a transfer already holds it. It closes when its last holder lets it go:
/// loaded, it and the TLS and other libraries that it brings hold megabytes that a program waiting in the tray all day
/// has no use for between its transfers.
Result<std::shared_ptr<const CurlLibrary>> hold_curl_library();

/// Keeps libcurl open until the process ends, for a transfer that may have left one of libcurl's threads running.
void keep_curl_library(std::shared_ptr<const CurlLibrary> library);

}  // namespace quenlix::platform
