// pyramids-probe: starts a program on the X display and measures, from outside, what any player
// would see: the time from the start of the process until the screen first shows a picture (not
// a blank window), and the memory (PSS) the program holds a while later. The same probe measures
// the game and other programs alike, so their figures compare.
//
//   pyramids-probe [--settle SECONDS] [--timeout SECONDS] -- COMMAND [ARGS...]
//
// prints one line "first_frame_s=F pss_kib=P" (F is "none" when nothing was shown in time, P
// counts the process and its children). A picture is "shown" once the screen, sampled every
// fourth pixel, holds at least `minColours` different colours: a plain window of one or two
// colours, or the empty root, does not count.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

int usage() {
    std::fprintf(stderr, "usage: pyramids-probe [--settle SECONDS] [--timeout SECONDS] -- COMMAND [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double settle = 3.0;
    double timeout = 20.0;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if ((arg == "--settle" || arg == "--timeout") && first + 1 < argc) {
            (arg == "--settle" ? settle : timeout) = std::atof(argv[++first]);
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
        std::printf("first_frame_s=%.3f pss_kib=%ld\n", *shown, pss);
    } else {
        std::printf("first_frame_s=none pss_kib=%ld\n", pss);
    }
    return 0;
}
