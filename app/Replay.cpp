/*
 * Turns replay text into a Replay and back, refusing whatever breaks the format. Load hands a
 * file's text to Parse, which checks the outer object and passes the list to ParseEvents; there
 * each event goes through ParseEvent for its own members, then CheckOrder for its place after the
 * one before. The event helpers return an error text, empty on success, that begins with a colon
 * or a field such as ".t:", so ParseEvents can put "events[2]" in front of it. Write joins
 * EventText lines with the public separators, the same pieces RecordFile appends with, so changing
 * one changes both outputs.
 */
#include "app/Replay.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/content/JsonText.h"
#include "platform/core/FloatText.h"
#include "platform/fields/ContentValue.h"
#include "platform/files/FileCheck.h"

namespace tf {
namespace {

std::string Number(double value) {
    return JsonText::WriteCompact(ContentValue::Number(value));
}

template <class T>
std::string Shortest(T value) {
    // Infinities and NaN get their words here, so only finite values reach FloatText. NaN is asked
    // for first because it would fail the sign test and come out as "-inf".
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    }
    return FloatText::Shortest(value);
}

struct TypeName {
    ReplayEvent::Type type;
    const char* name;
};
// Used in both directions, by ParseType to read and by NameOf to write, so a new type needs a row
// here to survive a round trip.
constexpr TypeName TypeNames[] = {{ReplayEvent::Type::Down, "down"},
                                  {ReplayEvent::Type::Drag, "drag"},
                                  {ReplayEvent::Type::Up, "up"},
                                  {ReplayEvent::Type::Key, "key"},
                                  {ReplayEvent::Type::Text, "text"}};

struct KeyName {
    EditKey key;
    const char* name;
};
constexpr KeyName KeyNames[] = {{EditKey::Submit, "submit"},       {EditKey::Cancel, "cancel"},
                                {EditKey::Backspace, "backspace"}, {EditKey::Delete, "delete"},
                                {EditKey::Left, "left"},           {EditKey::Right, "right"},
                                {EditKey::Home, "home"},           {EditKey::End, "end"},
                                {EditKey::SelectAll, "selectAll"}, {EditKey::Restart, "restart"}};

std::string NameOf(ReplayEvent::Type type) {
    for (const TypeName& entry : TypeNames) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    // Reached only by a value without a row; all five types have one.
    return "down";
}

std::string NameOf(EditKey key) {
    for (const KeyName& entry : KeyNames) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    // A key without a row would be written as "submit" and replay as that key, so a new EditKey
    // needs its row in KeyNames first.
    return "submit";
}

// Built from the table, so the error messages name exactly the keys that ParseKey accepts.
std::string KeyList() {
    std::string list;
    for (const KeyName& entry : KeyNames) {
        list += (list.empty() ? "\"" : ", \"") + std::string(entry.name) + "\"";
    }
    return list;
}

std::string ParseTime(const ContentValue& event, ReplayEvent& into) {
    const ContentValue* t = event.Find("t");
    if (t == nullptr) {
        return ": \"t\" is missing (seconds since the first game started)";
    }
    // IsNumber comes first so that AsNumber is asked of numbers only. Zero is allowed: it is the
    // moment the first game started.
    if (!t->IsNumber() || !std::isfinite(t->AsNumber()) || t->AsNumber() < 0.0) {
        return ".t: expected seconds, a number 0 or more";
    }
    into.t = t->AsNumber();
    return {};
}

std::string ParseType(const ContentValue& event, ReplayEvent& into) {
    const ContentValue* type = event.Find("type");
    if (type == nullptr) {
        return ": \"type\" is missing (\"down\", \"drag\", \"up\", \"key\" or \"text\")";
    }
    // A value that is not a string ends up matching no row, so it gets the same message as an
    // unknown name.
    const std::string name = type->IsString() ? type->AsString() : std::string();
    for (const TypeName& entry : TypeNames) {
        if (name == entry.name) {
            into.type = entry.type;
            return {};
        }
    }
    return ".type: expected \"down\", \"drag\", \"up\", \"key\" or \"text\"";
}

// Points are floats in the game: a number beyond the float range would become infinite.
bool FitsAFloat(const ContentValue& value) {
    // A NaN fails the comparison too and is refused along with the numbers that are too large.
    return value.IsNumber() &&
           std::fabs(value.AsNumber()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Checks in an order that matters: the shape before the numbers are read, the range before they
// are cast to float, and the screen bounds on the floats the game will really use. `key` is the
// member's name, which both labels the errors and selects the space.
std::string ParsePoint(const ContentValue& value, const std::string& key, ReplayEvent& into) {
    const bool pair = value.IsArray() && value.Items().size() == 2 && value.Items()[0].IsNumber() &&
                      value.Items()[1].IsNumber();
    if (!pair) {
        return "." + key + ": expected a point, [x, y] with two numbers";
    }
    if (!FitsAFloat(value.Items()[0]) || !FitsAFloat(value.Items()[1])) {
        // The message takes the doubles as given; the floats could not show the number that was
        // too large.
        return "." + key + ": " +
               Replay::PointText(value.Items()[0].AsNumber(), value.Items()[1].AsNumber()) +
               " is beyond the range of a point (a float, at most " +
               Shortest(std::numeric_limits<float>::max()) + " either way)";
    }
    into.point = Vec2(static_cast<float>(value.Items()[0].AsNumber()),
                      static_cast<float>(value.Items()[1].AsNumber()));
    into.space = key == "world" ? ReplayEvent::Space::World : ReplayEvent::Space::Screen;
    const bool onScreen = into.point.x >= 0.0f && into.point.x <= Replay::ScreenWidth &&
                          into.point.y >= 0.0f && into.point.y <= Replay::ScreenHeight;
    // The edges count as on the screen, so [720, 1280] passes. World points are not checked here,
    // since where they land depends on the camera; ReplayPlayer looks at that when the event is
    // due.
    if (into.space == ReplayEvent::Space::Screen && !onScreen) {
        return ".screen: the point lies off the 720 x 1280 screen";
    }
    return {};
}

std::string ParseWhere(const ContentValue& event, ReplayEvent& into) {
    const ContentValue* world = event.Find("world");
    const ContentValue* screen = event.Find("screen");
    // True when both are missing and when both are given, so exactly one gets past.
    if ((world == nullptr) == (screen == nullptr)) {
        return ": expected one point, either \"world\" or \"screen\"";
    }
    return world != nullptr ? ParsePoint(*world, "world", into)
                            : ParsePoint(*screen, "screen", into);
}

std::string ParseKey(const ContentValue& event, ReplayEvent& into) {
    const ContentValue* key = event.Find("key");
    const std::string name = key != nullptr && key->IsString() ? key->AsString() : std::string();
    bool known = false;
    for (const KeyName& entry : KeyNames) {
        // The names in the table differ, so at most one row matches and running on to the end
        // changes nothing.
        if (name == entry.name) {
            into.key = entry.key;
            known = true;
        }
    }
    if (!known) {
        return key == nullptr ? ": \"key\" is missing (one of " + KeyList() + ")"
                              : ".key: expected one of " + KeyList();
    }
    // Optional: without it, into.shift keeps the false that a new ReplayEvent starts with, which
    // is why EventText can leave it out.
    if (const ContentValue* shift = event.Find("shift")) {
        if (!shift->IsBool()) {
            return ".shift: expected true or false (the selection key held)";
        }
        into.shift = shift->AsBool();
    }
    return {};
}

std::string ParseText(const ContentValue& event, ReplayEvent& into) {
    const ContentValue* text = event.Find("text");
    if (text == nullptr || !text->IsString()) {
        return text == nullptr ? ": \"text\" is missing (the text typed)"
                               : ".text: expected a string, the text typed";
    }
    into.text = text->AsString();
    return {};
}

// The members an event of the type may have besides "t" and "type".
bool Takes(ReplayEvent::Type type, const std::string& member) {
    switch (type) {
        case ReplayEvent::Type::Key:
            return member == "key" || member == "shift";
        case ReplayEvent::Type::Text:
            return member == "text";
        // The three pointer types share their members; ParseWhere then insists on just one of the
        // two.
        default:
            return member == "world" || member == "screen";
    }
}

std::string ParseEvent(const ContentValue& event, ReplayEvent& into) {
    if (!event.IsObject()) {
        return ": expected an object {\"t\", \"type\", and \"world\" or \"screen\", \"key\" or "
               "\"text\"}";
    }
    // The type must be known before the members are checked and before the parser for the rest is
    // chosen.
    for (auto* part : {&ParseTime, &ParseType}) {
        if (std::string error = part(event, into); !error.empty()) {
            return error;
        }
    }
    // Runs before the type's own parser, so a "key" event holding "world" is told about the stray
    // member, even if its "key" is missing as well.
    for (const auto& [key, value] : event.Members()) {
        if (key != "t" && key != "type" && !Takes(into.type, key)) {
            return ": unknown member \"" + key + "\" for a \"" + NameOf(into.type) + "\" event";
        }
    }
    switch (into.type) {
        case ReplayEvent::Type::Key:
            return ParseKey(event, into);
        case ReplayEvent::Type::Text:
            return ParseText(event, into);
        default:
            return ParseWhere(event, into);
    }
}

// A finger's order: times never go back, a drag or release needs a press, a press a release.
std::string CheckOrder(const ReplayEvent& event, const ReplayEvent* previous, bool& pressed) {
    // Equal times pass, so several events may share one frame.
    if (previous != nullptr && event.t < previous->t) {
        return ".t: " + Number(event.t) + " is before the previous event's " + Number(previous->t);
    }
    // Keys and text must keep the time order but may come at any point of a press, and leave
    // `pressed` alone.
    if (!event.IsPointer()) {
        return {};
    }
    if (event.type == ReplayEvent::Type::Down && pressed) {
        return ".type: a \"down\" while the pointer is already down (an \"up\" is missing)";
    }
    if (event.type != ReplayEvent::Type::Down && !pressed) {
        return ".type: a \"" + NameOf(event.type) + "\" without a \"down\" before it";
    }
    pressed = event.type != ReplayEvent::Type::Up;
    return {};
}

// Stops at the first problem, so no partly read replay is returned. A press still open after the
// last event is accepted: a recording cut off in the middle of a drag, which RecordFile leaves as
// a whole replay, can still be read.
Result<Replay> ParseEvents(const ContentValue& list, const std::string& file) {
    Replay replay;
    bool pressed = false;
    for (std::size_t i = 0; i < list.Items().size(); ++i) {
        ReplayEvent event;
        std::string problem = ParseEvent(list.Items()[i], event);
        if (problem.empty()) {
            // Checked only once the event itself is sound, because the order test relies on its
            // time and type.
            problem =
                CheckOrder(event, replay.events.empty() ? nullptr : &replay.events.back(), pressed);
        }
        if (!problem.empty()) {
            return Problem{.file = file, .message = "events[" + std::to_string(i) + "]" + problem};
        }
        replay.events.push_back(event);
    }
    return replay;
}

}  // namespace

Result<Replay> Replay::Parse(std::string_view text, const std::string& file) {
    const auto parsed = JsonText::Parse(text, file);
    if (!parsed) {
        return parsed.Errors();
    }
    const ContentValue& document = parsed.Value();
    if (!document.IsObject()) {
        return Problem{.file = file, .message = "expected an object {\"events\": [...]}"};
    }
    // Held aside until ParseEvents has made the Replay, so "readyFreeze" may stand before or after
    // "events".
    bool readyFreeze = false;
    for (const auto& [key, value] : document.Members()) {
        if (key == "readyFreeze") {
            if (!value.IsBool()) {
                return Problem{.file = file, .message = "\"readyFreeze\" must be true or false"};
            }
            readyFreeze = value.AsBool();
        } else if (key != "events") {
            return Problem{.file = file,
                           .message = "unknown member \"" + key +
                                      "\" (a replay holds \"events\" and \"readyFreeze\")"};
        }
    }
    const ContentValue* list = document.Find("events");
    if (list == nullptr || !list->IsArray()) {
        return Problem{.file = file,
                       .message = std::string("\"events\" ") +
                                  (list == nullptr ? "is missing" : "is not an array")};
    }
    Result<Replay> replay = ParseEvents(*list, file);
    if (replay) {
        replay->readyFreeze = readyFreeze;
    }
    return replay;
}

Result<Replay> Replay::Load(const std::filesystem::path& file) {
    // A path that exists but is no regular input keeps FileCheck's own explanation; one that does
    // not exist gets the plainer message.
    if (const std::optional<std::string> notAFile = FileCheck::NotAFile(file)) {
        return Problem{.file = file.string(),
                       .message = FileCheck::Exists(file) ? *notAFile : "no such replay file"};
    }
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    // The file's stream is tested, not `text`: copying an empty file sets the fail bit on `text`
    // only, so an empty file goes on to Parse as empty text.
    if (!stream) {
        return Problem{.file = file.string(), .message = "the replay file cannot be read"};
    }
    return Parse(text.str(), file.string());
}

// With no events the result is Opening and EmptyClosing, {"events": []} and a line break;
// otherwise each event stands on its own indented line.
std::string Replay::Write() const {
    std::string text(readyFreeze ? FrozenOpening : Opening);
    for (std::size_t i = 0; i < events.size(); ++i) {
        text += (i == 0 ? FirstSeparator : Separator);
        text += EventText(events[i]);
    }
    text += events.empty() ? EmptyClosing : Closing;
    return text;
}

std::string Replay::PointText(double x, double y) {
    return "[" + Shortest(x) + ", " + Shortest(y) + "]";
}

std::string Replay::PointText(float x, float y) {
    return "[" + Shortest(x) + ", " + Shortest(y) + "]";
}

std::string Replay::EventText(const ReplayEvent& event) {
    const std::string head =
        "{\"t\": " + Number(event.t) + ", \"type\": \"" + NameOf(event.type) + "\"";
    if (event.type == ReplayEvent::Type::Key) {
        return head + ", \"key\": \"" + NameOf(event.key) + "\"" +
               (event.shift ? ", \"shift\": true}" : "}");
    }
    if (event.type == ReplayEvent::Type::Text) {
        // Typed text may hold quotes or backslashes, so the JSON writer quotes it; the names above
        // come from fixed tables and need no escaping.
        return head + ", \"text\": " + JsonText::WriteCompact(ContentValue::String(event.text)) +
               "}";
    }
    const char* space = event.space == ReplayEvent::Space::World ? "world" : "screen";
    // The floats widen to double without loss, and ParsePoint casts them back.
    return head + ", \"" + space + "\": [" + Number(event.point.x) + ", " + Number(event.point.y) +
           "]}";
}

}  // namespace tf
