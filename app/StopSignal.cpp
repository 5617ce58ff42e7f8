#include "app/StopSignal.h"

#include <csignal>

namespace tf {
namespace {

volatile std::sig_atomic_t received = 0;

void Note(int signal) {
    received = signal;
    // The next one is not caught, should the run fail to stop.
    std::signal(signal, SIG_DFL);
}

}  // namespace

void StopSignal::Install() {
    std::signal(SIGINT, &Note);
    std::signal(SIGTERM, &Note);
}

int StopSignal::Received() {
    return received;
}

const char* StopSignal::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace tf
