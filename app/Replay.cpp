#include "app/Replay.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/content/ContentValue.h"
#include "platform/content/JsonText.h"
#include "platform/core/FloatText.h"

namespace tf {
namespace {

std::string Number(double value) {
    return JsonText::WriteCompact(ContentValue::Number(value));
}

template <class T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    }
    return FloatText::Shortest(value);
}

std::string TypeName(ReplayEvent::Type type) {
    switch (type) {
        case ReplayEvent::Type::Down:
            return "down";
        case ReplayEvent::Type::Drag:
            return "drag";
        case ReplayEvent::Type::Up:
            return "up";
    }
    return "down";
}

std::string ParseTime(const ContentValue& event, ReplayEvent& into) {
    const ContentValue* t = event.Find("t");
    if (t == nullptr) {
        return ": \"t\" is missing (seconds of game time since the game started)";
    }
    if (!t->IsNumber() || !std::isfinite(t->AsNumber()) || t->AsNumber() < 0.0) {
        return ".t: expected seconds, a number 0 or more";
    }
    into.t = t->AsNumber();
    return {};
}

std::string ParseType(const ContentValue& event, ReplayEvent& into) {
    const ContentValue* type = event.Find("type");
    if (type == nullptr) {
        return ": \"type\" is missing (\"down\", \"drag\" or \"up\")";
    }
    const std::string name = type->IsString() ? type->AsString() : std::string();
    if (name == "down") {
        into.type = ReplayEvent::Type::Down;
    } else if (name == "drag") {
        into.type = ReplayEvent::Type::Drag;
    } else if (name == "up") {
        into.type = ReplayEvent::Type::Up;
    } else {
        return ".type: expected \"down\", \"drag\" or \"up\"";
    }
    return {};
}

// Points are floats in the game: a number beyond the float range would become infinite.
bool FitsAFloat(const ContentValue& value) {
    return value.IsNumber() &&
           std::fabs(value.AsNumber()) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::string ParsePoint(const ContentValue& value, const std::string& key, ReplayEvent& into) {
    const bool pair = value.IsArray() && value.Items().size() == 2 && value.Items()[0].IsNumber() &&
                      value.Items()[1].IsNumber();
    if (!pair) {
        return "." + key + ": expected a point, [x, y] with two numbers";
    }
    if (!FitsAFloat(value.Items()[0]) || !FitsAFloat(value.Items()[1])) {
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
    if (into.space == ReplayEvent::Space::Screen && !onScreen) {
        return ".screen: the point lies off the 720 x 1280 screen";
    }
    return {};
}

std::string ParseWhere(const ContentValue& event, ReplayEvent& into) {
    const ContentValue* world = event.Find("world");
    const ContentValue* screen = event.Find("screen");
    if ((world == nullptr) == (screen == nullptr)) {
        return ": expected one point, either \"world\" or \"screen\"";
    }
    return world != nullptr ? ParsePoint(*world, "world", into)
                            : ParsePoint(*screen, "screen", into);
}

std::string ParseEvent(const ContentValue& event, ReplayEvent& into) {
    if (!event.IsObject()) {
        return ": expected an object {\"t\", \"type\", \"world\" or \"screen\"}";
    }
    for (const auto& [key, value] : event.Members()) {
        if (key != "t" && key != "type" && key != "world" && key != "screen") {
            return ": unknown member \"" + key + "\"";
        }
    }
    for (auto* part : {&ParseTime, &ParseType, &ParseWhere}) {
        if (std::string error = part(event, into); !error.empty()) {
            return error;
        }
    }
    return {};
}

// A finger's order: times never go back, a drag or release needs a press, a press a release.
std::string CheckOrder(const ReplayEvent& event, const ReplayEvent* previous, bool& pressed) {
    if (previous != nullptr && event.t < previous->t) {
        return ".t: " + Number(event.t) + " is before the previous event's " + Number(previous->t);
    }
    if (event.type == ReplayEvent::Type::Down && pressed) {
        return ".type: a \"down\" while the pointer is already down (an \"up\" is missing)";
    }
    if (event.type != ReplayEvent::Type::Down && !pressed) {
        return ".type: a \"" + TypeName(event.type) + "\" without a \"down\" before it";
    }
    pressed = event.type != ReplayEvent::Type::Up;
    return {};
}

std::optional<Replay> ParseEvents(const ContentValue& list, const std::string& file,
                                  std::string& error) {
    Replay replay;
    bool pressed = false;
    for (std::size_t i = 0; i < list.Items().size(); ++i) {
        ReplayEvent event;
        std::string problem = ParseEvent(list.Items()[i], event);
        if (problem.empty()) {
            problem =
                CheckOrder(event, replay.events.empty() ? nullptr : &replay.events.back(), pressed);
        }
        if (!problem.empty()) {
            error = file + ": events[" + std::to_string(i) + "]" + problem;
            return std::nullopt;
        }
        replay.events.push_back(event);
    }
    return replay;
}

}  // namespace

std::optional<Replay> Replay::Parse(std::string_view text, const std::string& file,
                                    std::string& error) {
    const auto parsed = JsonText::Parse(text, file);
    if (!parsed) {
        error = Describe(parsed.Errors());
        return std::nullopt;
    }
    const ContentValue& document = parsed.Value();
    if (!document.IsObject()) {
        error = file + ": expected an object {\"events\": [...]}";
        return std::nullopt;
    }
    for (const auto& [key, value] : document.Members()) {
        if (key != "events") {
            error = file + ": unknown member \"" + key + "\" (a replay holds \"events\")";
            return std::nullopt;
        }
    }
    const ContentValue* list = document.Find("events");
    if (list == nullptr || !list->IsArray()) {
        error = file + ": \"events\" " + (list == nullptr ? "is missing" : "is not an array");
        return std::nullopt;
    }
    return ParseEvents(*list, file, error);
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code problem;
    if (!std::filesystem::is_regular_file(file, problem)) {
        error = file.string() + ": no such replay file";
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    if (!stream) {
        error = file.string() + ": the replay file cannot be read";
        return std::nullopt;
    }
    return Parse(text.str(), file.string(), error);
}

std::string Replay::Write() const {
    std::string text(Opening);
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
    const char* space = event.space == ReplayEvent::Space::World ? "world" : "screen";
    return "{\"t\": " + Number(event.t) + ", \"type\": \"" + TypeName(event.type) + "\", \"" +
           space + "\": [" + Number(event.point.x) + ", " + Number(event.point.y) + "]}";
}

}  // namespace tf
