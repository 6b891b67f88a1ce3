/*
 * Fills the function table from the directly linked libcurl and initialises the library on first
 * use.
 */
#include "connection/CurlLibrary.h"

namespace {
const CurlLibrary *initialise()
{
    static const CurlLibrary library{&curl_global_init,    &curl_easy_init,  &curl_easy_setopt,  &curl_easy_perform,
                                     &curl_easy_getinfo,   &curl_easy_reset, &curl_easy_cleanup, &curl_slist_append,
                                     &curl_slist_free_all, nullptr};
    return library.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK ? &library : nullptr;
}
} // namespace

const CurlLibrary *curlLibrary()
{
    // Runs once, even with concurrent first calls; a failure is remembered as null and not
    // retried.
    static const CurlLibrary *const library = initialise();
    return library;
}
