/*
 * Prints result lines and keeps the first write error in firstError_, so that Flush can still
 * report it at the end.
 */
#include "app/StandardOutput.h"

#include <cerrno>
#include <cstdio>

#include "platform/files/FileWriteError.h"

namespace tf {

int StandardOutput::firstError_ = 0;

void StandardOutput::Line(const std::string& line) {
    // A failed fputs skips the flush, so errno still belongs to the call that failed.
    if (std::fputs((line + "\n").c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        Note(errno);
    }
}

Result<void> StandardOutput::Flush() {
    if (std::fflush(stdout) != 0) {
        Note(errno);
    }
    // The stream's own error flag also catches failed prints that did not go through Line; they
    // have no error number, hence the general wording below.
    if (firstError_ == 0 && std::ferror(stdout) == 0) {
        return {};
    }
    return Problem{.message = "the standard output cannot be written: " +
                              (firstError_ != 0 ? FileWriteError::Reason(firstError_)
                                                : std::string("a write failed"))};
}

void StandardOutput::Note(int error) {
    if (firstError_ == 0) {
        firstError_ = error;
    }
}

}  // namespace tf
