/*
 * Passes input through the recorder, which answers with the event to keep or null, and appends
 * what is kept to the record file when one is open.
 */
#include "app/SessionRecording.h"

#include <utility>

#include "app/BadInput.h"

namespace tf {

void SessionRecording::Open(const std::optional<std::filesystem::path>& file, bool readyFreeze) {
    if (!file) {
        return;
    }
    Result<RecordFile> opened = RecordFile::Open(*file, readyFreeze);
    if (!opened) {
        throw BadInput(opened.Message());
    }
    record_ = std::move(opened.Value());
}

void SessionRecording::NotePointer(UIEventSystem::PointerKind kind, Vec2 screen, int pointerId,
                                   double time) {
    // The recorder is asked before record_ is tested, so it follows the pointer even without a
    // file.
    if (const ReplayEvent* kept = recorder_.Note(kind, screen, pointerId, time); kept && record_) {
        record_->Append(*kept);
    }
}

void SessionRecording::NoteTyping(const ReplayEvent& event, double time) {
    if (const ReplayEvent* kept = recorder_.NoteTyping(event, time); kept && record_) {
        record_->Append(*kept);
    }
}

// Without an open file, after Close too, there is no problem to tell.
std::string SessionRecording::Problem() const {
    return record_ ? record_->Problem() : std::string();
}

}  // namespace tf
