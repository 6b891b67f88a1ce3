// libcurl, and the OpenSSL it links, are loaded by the first web request, not with the program.
#include "connection/CurlLibrary.h"

#include <gtest/gtest.h>

#include <link.h>

#include <string>

namespace {
// True when a library whose file name contains the text is loaded in this process.
bool loaded(const std::string &name)
{
    auto match = [](dl_phdr_info *info, size_t, void *wanted) {
        return info->dlpi_name && std::string(info->dlpi_name).find(*static_cast<std::string *>(wanted))
                       != std::string::npos
                   ? 1
                   : 0;
    };
    std::string wanted = name;
    return dl_iterate_phdr(match, &wanted) != 0;
}
} // namespace

TEST(CurlLibraryTest, IsLoadedByTheFirstCallOnly)
{
    for (const char *name : {"libcurl.so", "libssl.so"})
        EXPECT_FALSE(loaded(name)) << name << " is loaded before any request";

    const CurlLibrary *library = curlLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(loaded("libcurl.so"));
    EXPECT_EQ(curlLibrary(), library) << "loaded once";

    CURL *handle = library->easyInit();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(library->easySetopt(handle, CURLOPT_URL, "https://127.0.0.1/"), CURLE_OK);
    library->easyCleanup(handle);
}
