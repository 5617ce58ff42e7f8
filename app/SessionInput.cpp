/*
 * Leads window, replay and demo input through Send and SendTyping, which queue each event for the
 * game and note it in the recording. BeginFrame has to run before the frame's input, since it sets
 * upcoming_, the time that decides what Feed has due and that stamps what is recorded. Feed sends
 * nothing until the replay clock has started.
 */
#include "app/SessionInput.h"

#include <cmath>

#include "app/DemoDigger.h"

namespace tf {

void SessionInput::UseReplay(const std::filesystem::path& file, std::vector<ReplayEvent> events) {
    replayFile_ = file;
    player_.emplace(std::move(events));
}

void SessionInput::OpenRecord(const std::optional<std::filesystem::path>& file, bool readyFreeze) {
    recording_.Open(file, readyFreeze);
}

void SessionInput::BeginFrame(const Time& time, double dt) {
    upcoming_ = clock_.Upcoming(time, dt);
}

// The three handlers replaced here pass through this object so that their input is recorded too.
// They hold `this` and `events` by reference, so both must outlive the sink.
InputSink SessionInput::WindowSink(UIEventSystem& events) {
    InputSink sink = InputSink::For(events);
    sink.pointer = [this, &events](UIEventSystem::PointerKind kind, Vec2 screen, int pointerId) {
        Send(events, kind, screen, pointerId);
    };
    sink.text = [this, &events](std::string utf8) {
        ReplayEvent typed;
        typed.type = ReplayEvent::Type::Text;
        typed.text = std::move(utf8);
        SendTyping(events, typed);
    };
    sink.key = [this, &events](UIEventSystem::Key key, bool extend) {
        ReplayEvent pressed;
        pressed.type = ReplayEvent::Type::Key;
        pressed.key = key;
        pressed.shift = extend;
        SendTyping(events, pressed);
    };
    return sink;
}

void SessionInput::Feed(const Scene& scene, UIEventSystem& events, bool playsDemo) {
    if (!clock_.Started()) {
        return;
    }
    // Planned once: afterwards player_ is set, as it is from the start when a replay was given,
    // which therefore wins over the demo. A reading of 0.24 still waits, 0.25 plans the digging
    // from that time on.
    if (!player_ && playsDemo && upcoming_ >= DemoDelay) {
        player_.emplace(DemoDigger::Plan(scene, upcoming_), ReplayPlayer::OffScreen::KeepOnScreen);
    }
    if (player_) {
        const Result<void> fed = player_->Feed(
            upcoming_, scene,
            [&](UIEventSystem::PointerKind kind, Vec2 point) { Send(events, kind, point, 0); },
            [&](const ReplayEvent& event) { SendTyping(events, event); });
        // A failure is kept for ReplayProblem rather than thrown, so the frame being run still
        // goes on.
        if (!fed) {
            replayProblem_ = replayFile_.string() + ": " + fed.Message();
        }
    }
}

void SessionInput::NoteFirstStart(double gameStartTime, const Time& time) {
    clock_.NoteFirstStart(gameStartTime, time);
}

// A finger held past the edge of the screen stays at the edge. The time is read once the press
// is queued: a first press wakes a frozen game right then, and its frame runs unfrozen.
void SessionInput::Send(UIEventSystem& events, UIEventSystem::PointerKind kind, Vec2 point,
                        int pointerId) {
    // NaN and infinity have no nearest point on the screen, so such an event reaches neither the
    // game nor the recording.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return;
    }
    // The game and the recording get the same held point, so a replay repeats what the game was
    // given.
    const Vec2 onScreen = ReplayPlayer::OntoScreen(point);
    events.QueuePointer(kind, onScreen, pointerId);
    recording_.NotePointer(kind, onScreen, pointerId, upcoming_);
}

// Keys and typed text go to the text input being edited.
void SessionInput::SendTyping(UIEventSystem& events, const ReplayEvent& event) {
    if (event.type == ReplayEvent::Type::Text) {
        events.QueueText(event.text);
    } else if (event.type == ReplayEvent::Type::Key) {
        events.QueueKey(event.key, event.shift);
    } else {
        // Other types are not typing and leave before the recording is touched.
        return;
    }
    recording_.NoteTyping(event, upcoming_);
}

}  // namespace tf
