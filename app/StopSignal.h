#pragma once

namespace tf {

// Ctrl+C (SIGINT) and termination requests (SIGTERM), turned into a request the run sees
// between frames, so it ends the way a closed window does: outputs written, stores closed.
// A second signal of the same kind ends the program at once.
class StopSignal {
public:
    StopSignal() = delete;

    static void Install();
    // The signal received, or 0 while none was.
    static int Received();
    // The signal's name for messages ("SIGINT").
    static const char* Name(int signal);
};

}  // namespace tf
