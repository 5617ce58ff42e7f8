#pragma once

namespace tf {

// Ctrl+C (SIGINT) and termination requests (SIGTERM), turned into a request the run sees
// between frames, so it ends the way a closed window does: outputs written, stores closed.
// A run busy in a long frame or still loading does not see it for a while: unless it
// acknowledges the request within GraceSeconds, the program ends from the signal itself, saying
// so, with the same exit code. The recording is written as the run goes, so it is kept either way.
// A second signal of the same kind ends the program at once.
class StopSignal {
public:
    StopSignal() = delete;

    // Seconds a run has to notice the request before the program ends without it.
    static constexpr unsigned GraceSeconds = 1;

    static void Install();
    // The signal received, or 0 while none was.
    static int Received();
    // The run is ending by itself (it saw the request, or ended another way and writes its
    // outputs): from now on a request forces no end, so no output is cut off.
    static void Acknowledge();
    // The signal's name for messages ("SIGINT").
    static const char* Name(int signal);
};

}  // namespace tf
