#include "app/StopSignal.h"

#include <csignal>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace tf {
namespace {

volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t ending = 0;

#ifndef __EMSCRIPTEN__

// Written from the signal handler, so prepared text and write(2) only.
constexpr char StoppedByInt[] = "tunnelfall: stopped by SIGINT\n";
constexpr char StoppedByTerm[] = "tunnelfall: stopped by SIGTERM\n";

// The grace is over and the run is still busy: end here, as the run would have.
void ForceEnd(int) {
    const int signal = received;
    if (signal == SIGINT) {
        (void)!::write(STDERR_FILENO, StoppedByInt, sizeof StoppedByInt - 1);
    } else {
        (void)!::write(STDERR_FILENO, StoppedByTerm, sizeof StoppedByTerm - 1);
    }
    ::_exit(128 + signal);
}

void Note(int signal) {
    received = signal;
    if (ending == 0) {
        ::alarm(StopSignal::GraceSeconds);
    }
}

void Catch(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

#endif

}  // namespace

void StopSignal::Install() {
    ending = 0;
#ifdef __EMSCRIPTEN__
    std::signal(SIGINT, [](int signal) { received = signal; });
    std::signal(SIGTERM, [](int signal) { received = signal; });
#else
    // Each caught once: the next one is not, should the run fail to stop.
    Catch(SIGINT, &Note, SA_RESETHAND | SA_RESTART);
    Catch(SIGTERM, &Note, SA_RESETHAND | SA_RESTART);
    Catch(SIGALRM, &ForceEnd, SA_RESTART);
#endif
}

int StopSignal::Received() {
    return received;
}

void StopSignal::Acknowledge() {
    ending = 1;
#ifndef __EMSCRIPTEN__
    ::alarm(0);
#endif
}

const char* StopSignal::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace tf
