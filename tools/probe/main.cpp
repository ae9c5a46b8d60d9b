// pyramids-probe: starts a program on the X display and measures, from outside, what any player
// would see: the time from the start of the process until the screen first shows a picture (not
// a blank window), the memory (PSS) the program holds a while later and, with --idle, what it
// costs while nobody touches it: the CPU it and its children use, and the pictures it puts on the
// screen (counted by the X server's damage reports). The same probe measures the game and other
// programs alike, so their figures compare.
//
//   pyramids-probe [--settle SECONDS] [--timeout SECONDS] [--idle SECONDS] -- COMMAND [ARGS...]
//
// prints one line "first_frame_s=F pss_kib=P" (F is "none" when nothing was shown in time, P
// counts the process and its children), with --idle followed by " idle_cpu_pct=C idle_frames=N"
// (C in percent of one core over the idle time that follows the settling, N the pictures shown). A picture is "shown" once the screen, sampled every
// fourth pixel, holds at least `minColours` different colours: a plain window of one or two
// colours, or the empty root, does not count.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t minColours = 16;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// True when the screen shows a picture of at least `minColours` colours.
bool screenShowsPicture(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    std::unordered_set<unsigned long> colours;
    for (int y = 0; y < image->height && colours.size() < minColours; y += 4) {
        for (int x = 0; x < image->width && colours.size() < minColours; x += 4) colours.insert(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return colours.size() >= minColours;
}

// The processes whose parent is `pid`, read from /proc.
std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> children;
    std::ifstream file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (pid_t child = 0; file >> child;) children.push_back(child);
    return children;
}

// The proportional set size of the process and its descendants, in KiB.
long pssKib(pid_t pid) {
    long total = 0;
    std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("Pss:", 0) == 0) total += std::strtol(line.c_str() + 4, nullptr, 10);
    }
    for (pid_t child : childrenOf(pid)) total += pssKib(child);
    return total;
}

// The CPU time the process and its descendants have used, in seconds (user and system).
double cpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces: the fields are counted after it, from the
    // third (the state) on.
    const std::size_t name = stat.rfind(')');
    std::istringstream fields(name == std::string::npos ? std::string() : stat.substr(name + 1));
    std::string field;
    double ticks = 0.0;
    for (int i = 3; fields >> field && i <= 15; ++i) {
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());  // utime, stime
    }
    double total = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    for (pid_t child : childrenOf(pid)) total += cpuSeconds(child);
    return total;
}

struct Idle {
    double cpuPercent = 0.0;
    int frames = 0;
};

// Watches the program for `seconds` with no input: its CPU, and how many times the screen changed.
// The X server reports damage once after each subtraction, so polling every few milliseconds counts
// one for every picture presented (two within one poll count as one).
Idle watchIdle(Display* display, pid_t pid, double seconds) {
    Idle idle;
    int damageEvent = 0, damageError = 0;
    const bool damageKnown = XDamageQueryExtension(display, &damageEvent, &damageError);
    const Damage damage = damageKnown ? XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty) : 0;
    XSync(display, False);
    while (XPending(display)) {  // what was drawn before the watch
        XEvent event;
        XNextEvent(display, &event);
    }
    if (damageKnown) XDamageSubtract(display, damage, None, None);
    const double cpuBefore = cpuSeconds(pid);
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        bool damaged = false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            damaged = damaged || event.type == damageEvent + XDamageNotify;
        }
        if (damaged) {
            ++idle.frames;
            XDamageSubtract(display, damage, None, None);
            XFlush(display);
        }
    }
    idle.cpuPercent = (cpuSeconds(pid) - cpuBefore) / secondsSince(start) * 100.0;
    if (damageKnown) XDamageDestroy(display, damage);
    else idle.frames = -1;
    return idle;
}

int usage() {
    std::fprintf(stderr, "usage: pyramids-probe [--settle SECONDS] [--timeout SECONDS] [--idle SECONDS] -- COMMAND [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double settle = 3.0;
    double timeout = 20.0;
    double idleSeconds = 0.0;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if ((arg == "--settle" || arg == "--timeout" || arg == "--idle") && first + 1 < argc) {
            (arg == "--settle" ? settle : arg == "--timeout" ? timeout : idleSeconds) = std::atof(argv[++first]);
        } else {
            return usage();
        }
    }
    if (first >= argc) return usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "pyramids-probe: no X display\n");
        return 1;
    }
    if (screenShowsPicture(display)) {
        std::fprintf(stderr, "pyramids-probe: the screen already shows a picture; start from an empty display\n");
        return 1;
    }

    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawnp(&child, argv[first], nullptr, nullptr, argv + first, environ) != 0) {
        std::fprintf(stderr, "pyramids-probe: cannot start %s\n", argv[first]);
        return 1;
    }
    std::optional<double> shown;
    while (!shown && secondsSince(start) < timeout && waitpid(child, nullptr, WNOHANG) == 0) {
        if (screenShowsPicture(display)) shown = secondsSince(start);
    }
    // The memory is read once the program has settled with its picture up.
    const Clock::time_point settleStart = Clock::now();
    while (shown && secondsSince(settleStart) < settle) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const long pss = pssKib(child);
    const std::optional<Idle> idle = shown && idleSeconds > 0.0 ? std::optional(watchIdle(display, child, idleSeconds)) : std::nullopt;

    kill(child, SIGTERM);
    for (int i = 0; i < 100 && waitpid(child, nullptr, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);

    if (shown) {
        std::printf("first_frame_s=%.3f pss_kib=%ld", *shown, pss);
    } else {
        std::printf("first_frame_s=none pss_kib=%ld", pss);
    }
    if (idle) std::printf(" idle_cpu_pct=%.2f idle_frames=%d", idle->cpuPercent, idle->frames);
    std::printf("\n");
    return 0;
}
