// libcurl is loaded by the first web request, on the thread that makes it, not with the program;
// and the program links no TLS library of its own. Qt's libraries may bring one in with them (Qt 6.8's
// Network links libproxy, which reaches libssl through another libcurl): that is Qt's, not ours.
#include "connection/CurlLibrary.h"
#include "connection/WebFetch.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <thread>
#include <vector>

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

// The libraries the program itself names as needed when it is loaded.
std::vector<std::string> neededByTheProgram()
{
    std::vector<std::string> needed;
    const auto *program = static_cast<const link_map *>(dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD));
    const char *strings = nullptr;
    for (const ElfW(Dyn) *entry = program->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_STRTAB)
            strings = reinterpret_cast<const char *>(entry->d_un.d_ptr);
    }
    for (const ElfW(Dyn) *entry = program->l_ld; strings && entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_NEEDED)
            needed.emplace_back(strings + entry->d_un.d_val);
    }
    return needed;
}
} // namespace

TEST(CurlLibraryTest, IsLoadedByTheFirstRequestOnItsThread)
{
    EXPECT_FALSE(loaded("libcurl.so")) << "libcurl is loaded before any request";
    const std::vector<std::string> needed = neededByTheProgram();
    ASSERT_FALSE(needed.empty());
    for (const std::string &library : needed) {
        for (const char *name : {"libcurl", "libssl", "libgnutls"})
            EXPECT_EQ(library.find(name), std::string::npos) << "the program links " << library;
    }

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
