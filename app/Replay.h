#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReplayEvent.h"
#include "platform/core/Result.h"

namespace tf {

// A replay file: {"events": [{"t": 0.5, "type": "down", "world": [x, y]}, ...]}. Times never go
// back; a drag or release needs a press before it, and a press needs the previous one released.
// Points are finite floats; screen points lie on the reference screen. Keys and typed text for
// the text input being edited come as {"t": 1.2, "type": "key", "key": "backspace"} (with
// "shift": true when the selection key is held) and {"t": 1.3, "type": "text", "text": "1.2"}.
// A game recorded in a window starts each level frozen until the first press on the ground;
// such a replay says so ({"readyFreeze": true, "events": [...]}) and plays frozen the same way,
// so it replays exactly, however long the player waited or whatever they did meanwhile.
class Replay {
public:
    // The reference screen that "screen" points lie on, origin bottom left.
    static constexpr float ScreenWidth = 720.0f;
    static constexpr float ScreenHeight = 1280.0f;

    std::vector<ReplayEvent> events;
    bool readyFreeze = false;

    // The replay in the text, or the problem naming the file, the event and the field
    // ("solution.json: events[2].t: ...").
    static Result<Replay> Parse(std::string_view text, const std::string& file);
    // Reads and parses the file; a missing or unreadable file is a problem naming it.
    static Result<Replay> Load(const std::filesystem::path& file);

    // The same format, one event per line: Opening, then each event after FirstSeparator or
    // Separator, then Closing (EmptyClosing when there are none).
    std::string Write() const;
    // One event as Write puts it on its line.
    static std::string EventText(const ReplayEvent& event);
    // "[x, y]" in the shortest form that reads back the same, for messages ("inf" past the
    // range).
    static std::string PointText(double x, double y);
    static std::string PointText(float x, float y);

    static constexpr std::string_view Opening = "{\"events\": [";
    static constexpr std::string_view FrozenOpening = "{\"readyFreeze\": true, \"events\": [";
    static constexpr std::string_view FirstSeparator = "\n  ";
    static constexpr std::string_view Separator = ",\n  ";
    static constexpr std::string_view Closing = "\n]}\n";
    static constexpr std::string_view EmptyClosing = "]}\n";
};

}  // namespace tf
