// Measures how long a program takes from its start to its window appearing on the X display in DISPLAY: it
// watches the root window for a window being mapped, so the program under test needs no hooks of its own.
//
// Usage: startup_bench RUNS WINDOW_TITLE PROGRAM [ARGUMENTS...]
// Each run starts PROGRAM, waits for a window titled WINDOW_TITLE to be mapped, then ends the program. Two
// warm-up runs come first and are not counted.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

std::string windowTitle(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmName)
{
    for (const xcb_atom_t property : {netWmName, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        std::string title;
        if (reply && xcb_get_property_value_length(reply) > 0)
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         std::size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
        if (!title.empty())
            return title;
    }
    return {};
}

// One run: milliseconds from spawning the program to its window being mapped, or a negative value on failure.
double measureOnce(xcb_connection_t* connection, xcb_atom_t netWmName, const std::string& title, char** argv)
{
    // Drain what earlier runs left, so only this run's windows count.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);

    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        return -1;
    }

    double elapsed = -1;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (elapsed < 0 && Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (elapsed < 0 && windowTitle(connection, map->window, netWmName) == title)
                    elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            std::free(event);
        }
        if (elapsed >= 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "%s ended before showing \"%s\"\n", argv[0], title.c_str());
            return -1;
        }
        poll(&descriptor, 1, 100);
    }

    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (elapsed < 0)
        std::fprintf(stderr, "no window \"%s\" within 20 s\n", title.c_str());
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS WINDOW_TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string title = argv[2];
    char** program = argv + 3;

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the X display in DISPLAY\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmName = internAtom(connection, "_NET_WM_NAME");
    xcb_flush(connection);

    constexpr int warmUpRuns = 2;
    std::vector<double> times;
    for (int run = 0; run < warmUpRuns + runs; ++run) {
        const double ms = measureOnce(connection, netWmName, title, program);
        if (ms < 0)
            return 1;
        if (run >= warmUpRuns)
            times.push_back(ms);
    }
    xcb_disconnect(connection);

    std::sort(times.begin(), times.end());
    const double median =
        times.size() % 2 ? times[times.size() / 2] : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    std::printf("%-16s runs %3zu  min %7.1f ms  median %7.1f ms  mean %7.1f ms  max %7.1f ms\n", title.c_str(),
                times.size(), times.front(), median, mean, times.back());
    return 0;
}
