// libcurl, and the OpenSSL it links, are loaded by the first web request, on the thread that makes
// it, not with the program.
#include "connection/CurlLibrary.h"
#include "connection/webFetch.h"

#include <gtest/gtest.h>

#include <link.h>

#include <string>
#include <thread>

namespace {
// True when a library whose file name contains the text is loaded in this process.
bool loaded(const std::string &name)
{
    auto match = [](dl_phdr_info *info, size_t, void *wanted) {
        return info->dlpi_name
                       && std::string(info->dlpi_name).find(*static_cast<std::string *>(wanted)) != std::string::npos
                   ? 1
                   : 0;
    };
    std::string wanted = name;
    return dl_iterate_phdr(match, &wanted) != 0;
}
} // namespace

TEST(CurlLibraryTest, IsLoadedByTheFirstRequestOnItsThread)
{
    for (const char *name : {"libcurl.so", "libssl.so"})
        EXPECT_FALSE(loaded(name)) << name << " is loaded before any request";

    bool loadedBeforeRequest = true;
    bool loadedAfterRequest = false;
    std::thread request([&] {
        loadedBeforeRequest = loaded("libcurl.so");
        // Nothing listens on port 1: the request fails, after loading the library.
        EXPECT_TRUE(webFetch("https://127.0.0.1:1/", {.timeoutSeconds = 2}).isEmpty());
        loadedAfterRequest = loaded("libcurl.so");
    });
    request.join();
    EXPECT_FALSE(loadedBeforeRequest);
    EXPECT_TRUE(loadedAfterRequest) << "the request returned before libcurl was loaded";

    const CurlLibrary *library = curlLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(curlLibrary(), library) << "loaded once";
    CURL *handle = library->easyInit();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(library->easySetopt(handle, CURLOPT_URL, "https://127.0.0.1/"), CURLE_OK);
    library->easyCleanup(handle);
}
