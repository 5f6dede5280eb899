// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of several programs side by side on the X display in DISPLAY: for each run, the time from spawning a
// program to its window being mapped, and its peak resident memory once it has settled. It watches the root window
// for map events over its own connection, so the programs under test carry no hooks for it.
//
// Usage: bench_startup RUNS TITLE PROGRAM [TITLE PROGRAM ...]
// The programs take turns run by run (A B C A B C ...), so a change in the machine's load falls on all of them
// alike. One warm-up round comes first and is not counted. The first program is compared with each of the others.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Program
{
    std::string title;
    std::string path;
    std::vector<double> mapMs;
    std::vector<double> settledMs;
    std::vector<double> peakKiB;
    std::vector<double> cpuMs;
};

struct Run
{
    double mapMs = -1;
    double settledMs = -1;
    double peakKiB = -1;
    double cpuMs = -1;
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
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

// CPU time of all the process's threads in nanoseconds; tick-based /proc/PID/stat is too coarse to see it settle.
unsigned long long cpuNanoseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    unsigned long long total = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            unsigned long long onCpu = 0;
            if (schedstat >> onCpu)
                total += onCpu;
        }
        closedir(dir);
    }
    return total;
}

// VmHWM: the most resident memory the process has had, in KiB.
double peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = -1;
            fields >> kib;
            return kib;
        }
    }
    return -1;
}

// Once the window is mapped the program still paints it; it has settled when it has used no CPU for this long.
constexpr auto quietPeriod = 40ms;
constexpr auto sampleInterval = 2ms;

Run measureOnce(xcb_connection_t* connection, xcb_atom_t netWmName, const Program& program)
{
    // Drain what earlier runs left, so only this run's windows count.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);

    Run run;
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};
    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        return run;
    }

    const Clock::time_point deadline = start + 20s;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    bool ended = false;
    while (run.mapMs < 0 && !ended && Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (run.mapMs < 0 && windowTitle(connection, map->window, netWmName) == program.title)
                    run.mapMs = millisecondsSince(start);
            }
            std::free(event);
        }
        if (run.mapMs >= 0)
            break;
        int status = 0;
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended)
            poll(&descriptor, 1, 100);
    }

    if (run.mapMs >= 0) {
        unsigned long long lastCpu = cpuNanoseconds(child);
        Clock::time_point lastBusy = Clock::now();
        while (Clock::now() - lastBusy < quietPeriod && Clock::now() < deadline) {
            std::this_thread::sleep_for(sampleInterval);
            const unsigned long long cpu = cpuNanoseconds(child);
            if (cpu != lastCpu) {
                lastCpu = cpu;
                lastBusy = Clock::now();
            }
        }
        run.settledMs = std::chrono::duration<double, std::milli>(lastBusy - start).count();
        run.peakKiB = peakResidentKiB(child);
        run.cpuMs = double(lastCpu) / 1e6;
    } else if (ended) {
        std::fprintf(stderr, "%s ended before showing \"%s\"\n", argv[0], program.title.c_str());
    } else {
        std::fprintf(stderr, "no window \"%s\" within 20 s\n", program.title.c_str());
    }

    if (!ended) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s RUNS TITLE PROGRAM [TITLE PROGRAM ...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i + 1 < argc; i += 2)
        programs.push_back({argv[i], argv[i + 1], {}, {}, {}, {}});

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

    constexpr int warmUpRounds = 1;
    for (int round = 0; round < warmUpRounds + runs; ++round) {
        for (Program& program : programs) {
            const Run run = measureOnce(connection, netWmName, program);
            if (run.peakKiB < 0)
                return 1;
            if (round < warmUpRounds)
                continue;
            program.mapMs.push_back(run.mapMs);
            program.settledMs.push_back(run.settledMs);
            program.peakKiB.push_back(run.peakKiB);
            program.cpuMs.push_back(run.cpuMs);
        }
    }
    xcb_disconnect(connection);

    std::printf("%d runs of each program, taking turns; medians (min to max)\n", runs);
    for (const Program& program : programs) {
        const auto [fastest, slowest] = std::minmax_element(program.mapMs.begin(), program.mapMs.end());
        std::printf("%-26s mapped %5.1f ms (%5.1f to %5.1f)  settled %5.1f ms  CPU %5.1f ms  peak resident %5.1f MiB\n",
                    program.title.c_str(), median(program.mapMs), *fastest, *slowest, median(program.settledMs),
                    median(program.cpuMs), median(program.peakKiB) / 1024);
    }
    const Program& first = programs.front();
    for (std::size_t i = 1; i < programs.size(); ++i) {
        const Program& other = programs[i];
        std::printf("%s / %s: time to map %.3f (%+.1f ms), settled %.3f, peak resident %.3f (%+.1f MiB)\n",
                    first.title.c_str(), other.title.c_str(), median(first.mapMs) / median(other.mapMs),
                    median(first.mapMs) - median(other.mapMs), median(first.settledMs) / median(other.settledMs),
                    median(first.peakKiB) / median(other.peakKiB),
                    (median(first.peakKiB) - median(other.peakKiB)) / 1024);
    }
    // Lines for the summary table that bench/run.sh prints at its end.
    for (const Program& program : programs)
        std::printf("SUMMARY | Start-up to window mapped, %s | %.1f ms | peak resident %.1f MiB |\n",
                    program.title.c_str(), median(program.mapMs), median(program.peakKiB) / 1024);
    for (std::size_t i = 1; i < programs.size(); ++i)
        std::printf("SUMMARY | Ratio %s / %s | time %.2f | memory %.2f |\n", first.title.c_str(),
                    programs[i].title.c_str(), median(first.mapMs) / median(programs[i].mapMs),
                    median(first.peakKiB) / median(programs[i].peakKiB));
    return 0;
}
