/*
 * Binds the sink's four functions to one event system, held by reference, so that system must
 * outlive the sink and every copy made of it.
 */
#include "platform/drawing/InputSink.h"

namespace tf {

InputSink InputSink::For(UIEventSystem& events) {
    InputSink sink;
    sink.pointer = [&events](UIEventSystem::PointerKind kind, Vec2 screen, int pointerId) {
        events.QueuePointer(kind, screen, pointerId);
    };
    sink.text = [&events](std::string utf8) { events.QueueText(std::move(utf8)); };
    sink.key = [&events](UIEventSystem::Key pressed, bool extend) {
        events.QueueKey(pressed, extend);
    };
    sink.typing = [&events] { return events.Editing() != nullptr; };
    return sink;
}

}  // namespace tf
