// libcurl, and the OpenSSL it links, are loaded when asked for, not with the program.
#include "connection/CurlLibrary.h"
#include "connection/webFetch.h"

#include <gtest/gtest.h>

#include <link.h>

#include <chrono>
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

bool becomesLoaded(const std::string &name)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!loaded(name) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return loaded(name);
}
} // namespace

TEST(CurlLibraryTest, IsLoadedByPreparingWebFetchNotWithTheProgram)
{
    for (const char *name : {"libcurl.so", "libssl.so"})
        EXPECT_FALSE(loaded(name)) << name << " is loaded before it is asked for";

    prepareWebFetch(); // returns at once; the load runs on a thread of its own
    EXPECT_TRUE(becomesLoaded("libcurl.so"));

    const CurlLibrary *library = curlLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(curlLibrary(), library) << "loaded once";
    CURL *handle = library->easyInit();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(library->easySetopt(handle, CURLOPT_URL, "https://127.0.0.1/"), CURLE_OK);
    library->easyCleanup(handle);
}
