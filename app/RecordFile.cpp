/*
 * Keeps the file a complete replay by overwriting its closing text with each new event and a fresh
 * closing. Open writes an empty replay and remembers where the closing begins; Append seeks there,
 * writes and moves the offset on. Check keeps the first stream failure, after which Append does
 * nothing.
 */
#include "app/RecordFile.h"

#include <utility>

#include "app/Replay.h"

namespace tf {

std::optional<RecordFile> RecordFile::Open(const std::filesystem::path& file, bool readyFreeze,
                                           std::string& problem) {
    // Binary mode keeps bytes and characters equal, which `closingAt_` relies on: it is summed
    // from string sizes, and translated line ends would shift it.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    RecordFile record(file, std::move(stream));
    const std::string_view opening = readyFreeze ? Replay::FrozenOpening : Replay::Opening;
    record.stream_ << opening;
    record.closingAt_ = static_cast<std::streamoff>(opening.size());
    record.stream_ << Replay::EmptyClosing << std::flush;
    record.Check();
    if (!record.problem_.empty()) {
        problem = record.problem_;
        return std::nullopt;
    }
    return record;
}

RecordFile::RecordFile(std::filesystem::path file, std::ofstream stream)
    : file_(std::move(file)), stream_(std::move(stream)) {}

void RecordFile::Append(const ReplayEvent& event) {
    if (!problem_.empty()) {
        return;
    }
    const std::string line =
        std::string(empty_ ? Replay::FirstSeparator : Replay::Separator) + Replay::EventText(event);
    // The new text is longer than the closing it replaces, so nothing old is left behind.
    stream_.seekp(closingAt_);
    stream_ << line;
    closingAt_ += static_cast<std::streamoff>(line.size());
    stream_ << Replay::Closing << std::flush;
    empty_ = false;
    Check();
}

void RecordFile::Check() {
    if (!stream_ && problem_.empty()) {
        problem_ = "--record " + file_.string() + ": cannot be written";
    }
}

}  // namespace tf
