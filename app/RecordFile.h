#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/ReplayEvent.h"
#include "platform/core/Result.h"
#include "platform/files/OutputFile.h"

namespace tf {

// The --record file, written as the session goes: after every event it holds a whole replay of
// the events so far, byte for byte what Replay::Write gives for them. So the recording survives
// every way out of the program, a closed window, a signal, a lost display or a crash alike.
// When a write fails (a full disk, a file size limit) the file goes back to the whole replay it
// held before, and nothing more is written.
class RecordFile {
public:
    // Creates (or empties) the file and writes an empty replay, or says what happened, naming
    // the file, when it cannot be written.
    // `readyFreeze`: the game records with its levels frozen until the first press.
    static Result<RecordFile> Open(const std::filesystem::path& file, bool readyFreeze);

    // Adds the event before the closing brackets, straight into the file.
    void Append(const ReplayEvent& event);
    // What went wrong writing it, naming the file; empty while every write worked.
    const std::string& Problem() const { return problem_; }

private:
    explicit RecordFile(OutputFile file);

    OutputFile file_;
    // Where the closing brackets begin: the next event overwrites them.
    std::uint64_t closingAt_ = 0;
    bool empty_ = true;
    std::string problem_;
};

}  // namespace tf
