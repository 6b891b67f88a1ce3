/*
 * Loads libcurl with dlopen at the first request and fills the function table from it. Callers
 * share the one table that curlLibrary returns, or get null if loading, a lookup or the global
 * initialisation failed.
 */
#include "connection/CurlLibrary.h"

#include <dlfcn.h>

namespace {
// Stores the symbol's address in function, whose declared type decides the cast; false when the
// library lacks the name.
template<typename Function> bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const CurlLibrary *load()
{
    static CurlLibrary library;
    // RTLD_NOW makes unresolved symbols fail here, not in the middle of a later request;
    // RTLD_LOCAL keeps libcurl's symbols out of the lookup for other libraries.
    void *handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    const bool complete = resolve(handle, "curl_global_init", library.globalInit)
                          && resolve(handle, "curl_easy_init", library.easyInit)
                          && resolve(handle, "curl_easy_setopt", library.easySetopt)
                          && resolve(handle, "curl_easy_perform", library.easyPerform)
                          && resolve(handle, "curl_easy_getinfo", library.easyGetinfo)
                          && resolve(handle, "curl_easy_reset", library.easyReset)
                          && resolve(handle, "curl_easy_cleanup", library.easyCleanup)
                          && resolve(handle, "curl_slist_append", library.slistAppend)
                          && resolve(handle, "curl_slist_free_all", library.slistFreeAll);
    library.loadedHandle = handle;
    // The order matters: globalInit may be called only when each lookup succeeded, since the chain
    // stops at the first missing name and leaves later pointers null.
    if (!complete || library.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr; // the handle stays open: nothing may be unloaded under a half-initialised libcurl
    return &library;
}
} // namespace

const CurlLibrary *curlLibrary()
{
    // Initialised once, even with concurrent first calls. A null result is kept as well, so a
    // failed load is not retried.
    static const CurlLibrary *const library = load();
    return library;
}
