/*
 * Repeats the frame callback until it returns false, then runs `done` if it is set. The desktop
 * version blocks in its loop; the browser version parks both callbacks in one static slot and
 * hands BrowserFrame to Emscripten, so one loop at a time can be active.
 */
#include "app/MainLoop.h"

#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tf {

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
    MainLoop::Frame frame;
    std::function<void()> done;
};

BrowserLoop& Current() {
    static BrowserLoop loop;
    return loop;
}

void BrowserFrame() {
    BrowserLoop& loop = Current();
    if (loop.frame && !loop.frame()) {
        emscripten_cancel_main_loop();
        // Moved out first: `done` may start another loop.
        auto done = std::move(loop.done);
        loop = BrowserLoop{};
        if (done) {
            done();
        }
    }
}

}  // namespace

// The browser paces the frames itself (one per display refresh).
void MainLoop::Run(Frame frame, std::chrono::microseconds, std::function<void()> done) {
    Current() = BrowserLoop{std::move(frame), std::move(done)};
    emscripten_set_main_loop(&BrowserFrame, 0, 0);
}

#else

void MainLoop::Run(Frame frame, std::chrono::microseconds shortestFrame,
                   std::function<void()> done) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const auto start = Clock::now();
        if (!frame()) {
            break;
        }
        if (shortestFrame.count() > 0) {
            // Counted from the frame's start: with a shortest frame of 16 ms, a 10 ms frame sleeps
            // about 6 ms and a 20 ms one not at all.
            std::this_thread::sleep_until(start + shortestFrame);
        }
    }
    if (done) {
        done();
    }
}

#endif

}  // namespace tf
