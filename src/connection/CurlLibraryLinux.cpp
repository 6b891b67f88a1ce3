#include "connection/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Whether something in the process stands in for the C library's functions: a preloaded library
// (LD_PRELOAD, /etc/ld.so.preload), or an allocator that the program links (the sanitizers).
bool somethingInterposes()
{
    const char *preload = std::getenv("LD_PRELOAD");
    if (preload && *preload)
        return true;
    if (std::FILE *list = std::fopen("/etc/ld.so.preload", "r")) {
        const int first = std::fgetc(list);
        std::fclose(list);
        if (first != EOF)
            return true;
    }
    Dl_info owner{};
    return dladdr(dlsym(RTLD_DEFAULT, "malloc"), &owner) == 0 || !owner.dli_fname
           || !std::strstr(owner.dli_fname, "libc.so");
}

// libcurl's symbols are looked up in its own dependencies before the many libraries already
// loaded, which makes the load several milliseconds shorter; only where that finds the same
// functions, that is where nothing interposes.
int loadFlags()
{
    return RTLD_NOW | RTLD_LOCAL | (somethingInterposes() ? 0 : RTLD_DEEPBIND);
}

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
    void *handle = dlopen("libcurl.so.4", loadFlags());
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
