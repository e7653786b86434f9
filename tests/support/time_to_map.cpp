// Starts a program and measures its start-up the way a user sees it: the time from the spawn until
// the X server maps the program's first top-level window (MapNotify), then closes that window as a
// close box does and takes the process's peak resident memory from the kernel when it ends.
// Prints "<milliseconds to mapped> <peak KiB> <processor milliseconds to mapped>", the last summed
// over the program's threads, which a busy machine inflates far less than the first; fails when the
// program ends without a window, takes too long, or does not exit with code 0.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "wm_delete_window.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMapLimit = std::chrono::seconds(20);
constexpr auto kExitLimit = std::chrono::seconds(10);

// The process id a client has put on its window, if any.
std::optional<pid_t> WindowPid(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    std::optional<pid_t> pid;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1) {
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) XFree(data);
    return pid;
}

// Processor time in milliseconds that the process's threads have run so far (schedstat, in ns).
double ProcessorMilliseconds(pid_t process) {
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    double nanoseconds = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

// A window that vanished before its property was read must not end the measurement.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Waits for a MapNotify of a top-level window that belongs to `child`; nothing if the child ended first
// or the limit passed.
std::optional<Window> WaitForMappedWindow(Display* display, pid_t child) {
    const Window root = DefaultRootWindow(display);
    const auto deadline = Clock::now() + kMapLimit;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && WindowPid(display, event.xmap.window) == child) {
                return event.xmap.window;
            }
        }
        siginfo_t ended{};
        if (waitid(P_PID, child, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == child) {
            return std::nullopt;
        }
        poll(&connection, 1, 5);
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(IgnoreXErrors);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const std::optional<Window> window = WaitForMappedWindow(display, child);
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double processor = window ? ProcessorMilliseconds(child) : 0;
    if (!window) {
        std::fprintf(stderr, "%s: no window of %s was mapped\n", argv[0], argv[1]);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    SendDeleteWindow(display, *window);

    int status = 0;
    rusage usage{};
    const auto deadline = Clock::now() + kExitLimit;
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "%s: %s still runs after WM_DELETE_WINDOW\n", argv[0], argv[1]);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XCloseDisplay(display);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: %s did not exit with code 0 (status %d)\n", argv[0], argv[1], status);
        return 1;
    }
    // ru_maxrss is in KiB on Linux.
    std::printf("%.1f %ld %.1f\n", milliseconds, usage.ru_maxrss, processor);
    return 0;
}
