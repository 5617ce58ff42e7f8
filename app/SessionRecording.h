#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/PointerRecorder.h"
#include "app/RecordFile.h"
#include "app/ReplayEvent.h"
#include "platform/ui/UIEventSystem.h"

namespace tf {

// The session's own input as replay events, written to the --record file as it goes into the
// game; without a file nothing is kept.
class SessionRecording {
public:
    // Starts the file (nothing when `file` is unset); BadInput naming it when it cannot be.
    // `readyFreeze`: the game records with its levels frozen until the first press.
    void Open(const std::optional<std::filesystem::path>& file, bool readyFreeze);
    // A pointer on the reference screen, at `time` on the replay clock.
    void NotePointer(UIEventSystem::PointerKind kind, Vec2 screen, int pointerId, double time);
    // A key or typed text, at `time` on the replay clock.
    void NoteTyping(const ReplayEvent& event, double time);
    // What went wrong writing the file, naming it; empty while every write worked.
    std::string Problem() const;
    void Close() { record_.reset(); }

private:
    PointerRecorder recorder_;
    std::optional<RecordFile> record_;
};

}  // namespace tf
