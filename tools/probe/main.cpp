// pyramids-probe: starts a program on the X display and measures, from outside, what any player
// would see: the time from the start of the process until the screen first shows a picture (not
// a blank window), and the memory (PSS) the program holds a while later. The same probe measures
// the game and other programs alike, so their figures compare.
//
//   pyramids-probe [--settle SECONDS] [--timeout SECONDS] -- COMMAND [ARGS...]
//
// prints one line "first_frame_s=F pss_kib=P uss_kib=U driver_code_kib=P/U other_files_kib=P/U
// anonymous_kib=P/U" (F is "none" when nothing was shown in time; the memory counts the process and
// its children, whole and split by mapping: the graphics stack's files, every other file, and the
// anonymous memory, heaps, where the driver keeps the textures as well). A picture is "shown" once the screen, sampled every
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

// What a process and its descendants map, in KiB, split by kind of mapping: PSS (each shared page
// divided among its sharers) and USS (the pages only it holds).
struct Memory {
    struct Share {
        long pss = 0;
        long uss = 0;
    };
    Share total, driverCode, otherFiles, anonymous;
};

// The graphics stack's own files: Mesa's drivers and LLVM, EGL, GLES, GLX, libdrm and gbm.
bool isDriverFile(const std::string& path) {
    for (const char* part : {"/dri/", "libLLVM", "libgallium", "libEGL", "libGLES", "libGLX", "libGL.", "libglapi", "libdrm", "libgbm"}) {
        if (path.find(part) != std::string::npos) return true;
    }
    return false;
}

void addMemory(pid_t pid, Memory& memory) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/smaps");
    Memory::Share* share = &memory.anonymous;
    for (std::string line; std::getline(file, line);) {
        // A mapping's header starts with its address range in hex; its fields are "Name: value kB".
        const std::size_t colon = line.find(':');
        const bool header = colon == std::string::npos || line.find('-') < colon;
        if (header) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode, path;
            fields >> range >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, path);
            const bool named = !path.empty() && path[0] == '/';
            share = !named ? &memory.anonymous : isDriverFile(path) ? &memory.driverCode : &memory.otherFiles;
            continue;
        }
        const std::string name = line.substr(0, colon);
        const long kib = std::strtol(line.c_str() + colon + 1, nullptr, 10);
        if (name == "Pss") {
            share->pss += kib;
            memory.total.pss += kib;
        } else if (name == "Private_Clean" || name == "Private_Dirty") {
            share->uss += kib;
            memory.total.uss += kib;
        }
    }
    for (pid_t child : childrenOf(pid)) addMemory(child, memory);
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
    Memory memory;
    addMemory(child, memory);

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
        std::printf("first_frame_s=%.3f", *shown);
    } else {
        std::printf("first_frame_s=none");
    }
    std::printf(" pss_kib=%ld uss_kib=%ld driver_code_kib=%ld/%ld other_files_kib=%ld/%ld anonymous_kib=%ld/%ld\n",
                memory.total.pss, memory.total.uss, memory.driverCode.pss, memory.driverCode.uss, memory.otherFiles.pss,
                memory.otherFiles.uss, memory.anonymous.pss, memory.anonymous.uss);
    return 0;
}
