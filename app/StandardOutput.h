#pragma once

#include <string>

#include "platform/core/Result.h"

namespace tf {

// The standard output, where the game's result lines go. A write to it that fails (a full disk
// behind a redirection) is remembered with its reason, to be reported when the program ends.
class StandardOutput {
public:
    StandardOutput() = delete;

    // Writes the line and its newline at once, for whoever reads the lines as they come.
    static void Line(const std::string& line);
    // Flushes it; fails with why something printed did not reach the standard output.
    static Result<void> Flush();

private:
    static void Note(int error);

    // The error number of the first failed write, 0 while none failed.
    static int firstError_;
};

}  // namespace tf
