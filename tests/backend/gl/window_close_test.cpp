// [gl][window][KeptGame] The game window closed as a window manager closes it (the
// WM_DELETE_WINDOW message of the window's close button) keeps the game in progress, with the
// time played up to the close.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "backend/gl/desktop_loop.h"
#include "catalogue/current_state.h"
#include "catalogue/kept_game.h"
#include "launch/session.h"
#include "platform/app.h"
#include "platform/files.h"
#include "support/test_app.h"

// Last: Xlib's macros (None, Bool, Status) would rename what the headers above declare.
#include <X11/Xlib.h>

namespace {

// The top-level window of that title on the display, 0 when there is none (yet).
Window windowNamed(Display* display, const char* title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::string(name) == title) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// Sends the window manager's close message to the game's window once it has been up for `after`.
void closeLikeAWindowManager(std::chrono::milliseconds after) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Window window = 0;
    while (!window && std::chrono::steady_clock::now() < deadline) {
        window = windowNamed(display, "Mahjong Pyramids");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(after);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
    XCloseDisplay(display);
}

TEST(GlWindowClose, TheWindowManagersCloseKeepsTheGameWithItsClock) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    const std::string data = testing_support::makeTempDirectory("window-close");
    {
        testing_support::TestApp t{data};
        GameSettings::CurrentState::reset();
        launch::prepareGame(t.app);
        std::string error;
        ASSERT_TRUE(launch::chooseLevel(t.app, "d1", false, error)) << error;
        ASSERT_TRUE(t.app.startScene("dualSideGame"));
        std::thread closer(closeLikeAWindowManager, std::chrono::milliseconds(1500));
        EXPECT_EQ(gl::runDesktop(t.app, {}), 0);
        closer.join();
    }
    GameSettings::CurrentState::reset();
    const std::optional<std::string> text = platform::readFileText(data + "/game.json", platform::readCap::playerFile);
    ASSERT_TRUE(text) << "no game kept";
    std::string error;
    const std::optional<levels::KeptGame> kept = levels::keptGameFromText(*text, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->levelFile, "d1");
    // Written at the close: the game's first write, at its deal, held no time played yet.
    EXPECT_GT(kept->seconds, 0.5f);
}

}  // namespace
