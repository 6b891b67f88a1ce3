// The floor under the client's connecting time: only what start-up must do on the wire, the
// HTTPS fetch of the address file (libcurl, trusting the CA file of DIALVPS_CA_FILE) and the TCP
// connect to the host it names on port 19730, timed in-process from the loading of libcurl, which
// the client's own loader opens at run time as the client does at its first request, to the
// connection. Reads DIALVPS_WEB_BASE and DIALVPS_CA_FILE; prints the milliseconds.
#include "connection/CurlLibrary.h"

#include <netdb.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

size_t append(char *data, size_t size, size_t count, void *body)
{
    static_cast<std::string *>(body)->append(data, size * count);
    return size * count;
}

// The body of the address file up to its first zero byte; empty on any failure.
std::string fetchHost(const CurlLibrary &curl, const std::string &url, const char *caFile)
{
    std::string body;
    CURL *handle = curl.easyInit();
    if (!handle)
        return {};
    curl.easySetopt(handle, CURLOPT_URL, url.c_str());
    curl.easySetopt(handle, CURLOPT_CAINFO, caFile);
    curl.easySetopt(handle, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, &append);
    curl.easySetopt(handle, CURLOPT_WRITEDATA, &body);
    const bool done = curl.easyPerform(handle) == CURLE_OK;
    curl.easyCleanup(handle);
    return done ? body.substr(0, body.find('\0')) : std::string();
}

bool connectTo(const std::string &host)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *addresses = nullptr;
    if (getaddrinfo(host.c_str(), "19730", &hints, &addresses) != 0)
        return false;
    bool connected = false;
    for (const addrinfo *address = addresses; address && !connected; address = address->ai_next) {
        const int fd = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        if (fd < 0)
            continue;
        connected = connect(fd, address->ai_addr, address->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(addresses);
    return connected;
}

} // namespace

int main()
{
    const char *base = std::getenv("DIALVPS_WEB_BASE");
    const char *caFile = std::getenv("DIALVPS_CA_FILE");
    if (!base || !caFile) {
        std::fputs("bench_startup_floor: set DIALVPS_WEB_BASE and DIALVPS_CA_FILE\n", stderr);
        return 2;
    }
    const double start = nowMs();
    const CurlLibrary *curl = curlLibrary();
    if (!curl)
        return 1;
    const std::string host = fetchHost(*curl, std::string(base) + "/ip.txt", caFile);
    const bool connected = !host.empty() && connectTo(host);
    const double elapsed = nowMs() - start;
    if (!connected) {
        std::fputs("bench_startup_floor: no address or no connection\n", stderr);
        return 1;
    }
    std::printf("%.1f\n", elapsed);
    return 0;
}
