#include "app/RecordFile.h"

#include <utility>

#include "app/Replay.h"
#include "platform/files/FileWriteError.h"

namespace tf {
namespace {

std::string Described(const std::filesystem::path& file, const FileWriteError& error) {
    return "--record " + file.string() + ": cannot be written: " + error.Why();
}

}  // namespace

Result<RecordFile> RecordFile::Open(const std::filesystem::path& file, bool readyFreeze) {
    try {
        RecordFile record{OutputFile(file)};
        const std::string_view opening = readyFreeze ? Replay::FrozenOpening : Replay::Opening;
        record.file_.WriteAt(0, std::string(opening) + std::string(Replay::EmptyClosing));
        record.closingAt_ = opening.size();
        return record;
    } catch (const FileWriteError& error) {
        return tf::Problem{.message = Described(file, error)};
    }
}

RecordFile::RecordFile(OutputFile file) : file_(std::move(file)) {}

void RecordFile::Append(const ReplayEvent& event) {
    if (!problem_.empty()) {
        return;
    }
    const std::string line =
        std::string(empty_ ? Replay::FirstSeparator : Replay::Separator) + Replay::EventText(event);
    // The new text is longer than the closing it replaces, so nothing old is left behind.
    try {
        file_.WriteAt(closingAt_, line + std::string(Replay::Closing));
    } catch (const FileWriteError& error) {
        problem_ = Described(file_.File(), error);
        // Back to the replay it held: the old closing needs no room the file did not have.
        const std::string_view closing = empty_ ? Replay::EmptyClosing : Replay::Closing;
        try {
            file_.WriteAt(closingAt_, closing);
            file_.Resize(closingAt_ + closing.size());
        } catch (const FileWriteError&) {
            // Already reported: the first problem is the one that says what happened.
        }
        return;
    }
    closingAt_ += line.size();
    empty_ = false;
}

}  // namespace tf
