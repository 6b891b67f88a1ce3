// Starts a program and reports when it first shows a top-level window with each of the given
// titles, in milliseconds from its start, then ends it and reports its peak resident memory.
// Watches the X server's notifications instead of polling, so that the watcher itself takes no
// processor time from the program it measures.
//
//   bench_time_to_window SETTLE_MS TITLE... -- PROGRAM [ARGUMENT...]
//
// prints one line: a time for each title, in the order given, then the processor time the
// program had used by each (all its threads, ended ones too), then its peak RSS, and its PSS and
// private dirty memory at the end of the settling time, in KiB. A window counts once it bears the
// title and the program has drawn into it (its first damage report), so the first title marks the
// first paint. The titles are stages the program passes in order: when a later one is seen first,
// the earlier ones are given the same time. The program runs SETTLE_MS longer after the last title
// before it is sent SIGTERM.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int giveUpMs = 60000;

// Processor time the process has used so far, all its threads counted, those that have ended too.
double cpuMs(pid_t pid)
{
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

// The process's proportional set size and private dirty memory in KiB, from smaps_rollup.
struct SettledMemory {
    long pssKb = -1;
    long privateDirtyKb = -1;
};

SettledMemory settledMemory(pid_t pid)
{
    SettledMemory memory;
    FILE *file = std::fopen(("/proc/" + std::to_string(pid) + "/smaps_rollup").c_str(), "r");
    if (!file)
        return memory;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        std::sscanf(line, "Pss: %ld", &memory.pssKb);
        std::sscanf(line, "Private_Dirty: %ld", &memory.privateDirtyKb);
    }
    std::fclose(file);
    return memory;
}

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct FreeDeleter {
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t *x, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

class Watcher {
public:
    Watcher(xcb_connection_t *x, std::vector<std::string> titles)
        : x_(x)
        , titles_(std::move(titles))
        , seenAt_(titles_.size(), -1.0)
        , cpuAt_(titles_.size(), -1.0)
    {
        netWmName_ = atom(x, "_NET_WM_NAME");
        utf8_ = atom(x, "UTF8_STRING");
        damageNotify_ = xcb_get_extension_data(x, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
    }

    bool done() const { return seenAt_.back() >= 0; }
    const std::vector<double> &seenAt() const { return seenAt_; }
    const std::vector<double> &cpuAt() const { return cpuAt_; }

    void handle(const xcb_generic_event_t *event, double startMs, pid_t pid)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == damageNotify_) {
            const xcb_window_t window = reinterpret_cast<const xcb_damage_notify_event_t *>(event)->drawable;
            drawn_[window] = true;
            check(window, startMs, pid);
            return;
        }
        switch (type) {
        case XCB_CREATE_NOTIFY: {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(x_, created->window, XCB_CW_EVENT_MASK, &mask);
            xcb_damage_create(x_, xcb_generate_id(x_), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x_);
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *changed = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (changed->atom == netWmName_ || changed->atom == XCB_ATOM_WM_NAME)
                check(changed->window, startMs, pid);
            break;
        }
        default:
            break;
        }
    }

private:
    std::string title(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(x_, xcb_get_property(x_, 0, window, property, type, 0, 1024), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE)
            return {};
        return {static_cast<const char *>(xcb_get_property_value(reply.get())),
                size_t(xcb_get_property_value_length(reply.get()))};
    }

    void check(xcb_window_t window, double startMs, pid_t pid)
    {
        if (!drawn_[window])
            return;
        std::string name = title(window, netWmName_, utf8_);
        if (name.empty())
            name = title(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        for (size_t i = 0; i < titles_.size(); ++i) {
            if (titles_[i] != name || seenAt_[i] >= 0)
                continue;
            const double elapsed = nowMs() - startMs;
            const double cpu = cpuMs(pid);
            for (size_t earlier = 0; earlier <= i; ++earlier) {
                if (seenAt_[earlier] < 0) {
                    seenAt_[earlier] = elapsed;
                    cpuAt_[earlier] = cpu;
                }
            }
        }
    }

    xcb_connection_t *x_;
    std::vector<std::string> titles_;
    std::vector<double> seenAt_;
    std::vector<double> cpuAt_;
    std::map<xcb_window_t, bool> drawn_;
    xcb_atom_t netWmName_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    uint8_t damageNotify_ = 0;
};

bool running(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

int usage()
{
    std::fputs("usage: bench_time_to_window SETTLE_MS TITLE... -- PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int separator = 2;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0)
        ++separator;
    if (argc < 4 || separator == 2 || separator + 1 >= argc)
        return usage();
    const int settleMs = std::atoi(argv[1]);
    const std::vector<std::string> titles(argv + 2, argv + separator);

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fputs("bench_time_to_window: cannot reach the X server\n", stderr);
        return 1;
    }
    const Reply<xcb_damage_query_version_reply_t> damage(
        xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    if (!damage) {
        std::fputs("bench_time_to_window: the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    Watcher watcher(x, titles);
    xcb_flush(x);

    pid_t pid = 0;
    const double startMs = nowMs();
    if (posix_spawnp(&pid, argv[separator + 1], nullptr, nullptr, argv + separator + 1, environ) != 0) {
        std::perror("bench_time_to_window: cannot start the program");
        return 1;
    }
    pollfd events{xcb_get_file_descriptor(x), POLLIN, 0};
    while (!watcher.done() && running(pid) && nowMs() - startMs < giveUpMs && !xcb_connection_has_error(x)) {
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(x)})
            watcher.handle(event.get(), startMs, pid);
        if (!watcher.done())
            poll(&events, 1, 100);
    }
    SettledMemory memory;
    if (watcher.done()) {
        const timespec settle{settleMs / 1000, long(settleMs % 1000) * 1000000L};
        nanosleep(&settle, nullptr);
        memory = settledMemory(pid);
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    xcb_disconnect(x);
    if (!watcher.done()) {
        std::fputs("bench_time_to_window: the program never showed the last title\n", stderr);
        return 1;
    }
    for (const double ms : watcher.seenAt())
        std::printf("%.1f ", ms);
    for (const double ms : watcher.cpuAt())
        std::printf("%.1f ", ms);
    std::printf("%ld %ld %ld\n", usage.ru_maxrss, memory.pssKb, memory.privateDirtyKb);
    return 0;
}
