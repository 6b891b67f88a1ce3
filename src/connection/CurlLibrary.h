#pragma once

#include <curl/curl.h>

// The libcurl functions that webFetch calls. Where the platform allows, libcurl is loaded at the
// first request rather than at program start, so that the first window does not wait for libcurl
// and the many libraries it links.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_reset) easyReset;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    void *loadedHandle; // the library loaded at run time, whose TLS library's functions it finds; else null
};

// The library, loaded and initialised (curl_global_init) on the first call; null when it cannot
// be loaded or initialised.
const CurlLibrary *curlLibrary();
