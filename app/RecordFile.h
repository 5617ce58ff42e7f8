#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/ReplayEvent.h"

namespace tf {

// The --record file, written as the session goes: after every event it holds a whole replay of
// the events so far, byte for byte what Replay::Write gives for them. So the recording survives
// every way out of the program, a closed window, a signal, a lost display or a crash alike.
class RecordFile {
public:
    // Creates (or empties) the file and writes an empty replay; nullopt with `problem` naming
    // the file when it cannot be written.
    // `readyFreeze`: the game records with its levels frozen until the first press.
    static std::optional<RecordFile> Open(const std::filesystem::path& file, bool readyFreeze,
                                          std::string& problem);

    // Adds the event before the closing brackets and flushes it to the file.
    void Append(const ReplayEvent& event);
    // What went wrong writing it, naming the file; empty while every write worked.
    const std::string& Problem() const { return problem_; }

private:
    RecordFile(std::filesystem::path file, std::ofstream stream);
    void Check();

    std::filesystem::path file_;
    std::ofstream stream_;
    // Where the closing brackets begin: the next event overwrites them.
    std::streamoff closingAt_ = 0;
    bool empty_ = true;
    std::string problem_;
};

}  // namespace tf
