/*
 * Reads a JSON document into a DigRequest and checks its shape on the way, so that the probe can
 * use the operations without testing them again. The readers nest as the document does, and each
 * passes down the path of the value it reads, such as ops[2].circle.at[0]. The first mismatch
 * throws Malformed with that path, and Parse turns it into a Problem, so the exception stays
 * inside this file. Sizes and counts are bounded here, but whether a shape makes sense to dig is
 * left to the ground.
 */
#include "app/DigRequest.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "platform/content/JsonText.h"
#include "platform/fields/ContentValue.h"

namespace tf {
namespace {

// Thrown while reading; carries the place in the document and what is wrong there.
struct Malformed : std::runtime_error {
    Malformed(const std::string& where, const std::string& what)
        : std::runtime_error(where + ": " + what) {}
};

// Refuses non-objects and unexpected keys, so a misspelt optional member such as "side" is
// reported instead of ignored. It does not look for missing members; that is the job of Required.
// Callers run it first, before they look up members.
void CheckMembers(const ContentValue& value, const std::string& where,
                  std::initializer_list<std::string_view> known) {
    if (!value.IsObject()) {
        throw Malformed(where, "expected an object, not " + value.KindName());
    }
    for (const auto& [key, member] : value.Members()) {
        bool found = false;
        for (const std::string_view name : known) {
            found = found || key == name;
        }
        if (!found) {
            throw Malformed(where, "unknown member \"" + key + "\"");
        }
    }
}

// The reference points into the given object, so it lasts only as long as the parsed document.
const ContentValue& Required(const ContentValue& object, const std::string& where,
                             std::string_view key) {
    const ContentValue* member = object.Find(key);
    if (member == nullptr) {
        throw Malformed(where, "missing \"" + std::string(key) + "\"");
    }
    return *member;
}

float ReadFloat(const ContentValue& value, const std::string& where) {
    if (!value.IsNumber()) {
        throw Malformed(where, "expected a number, not " + value.KindName());
    }
    const double number = value.AsNumber();
    // Written as a negated <= so that NaN, which fails every comparison, is refused too.
    // Converting a double beyond float range is undefined, so 1e39 must stop here, the float
    // maximum being about 3.4e38.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        throw Malformed(where, "the number is too large for the ground");
    }
    return static_cast<float>(number);
}

// Both bounds are inclusive. Without a given maximum the limit is the largest int.
int ReadInt(const ContentValue& value, const std::string& where, int least,
            int most = std::numeric_limits<int>::max()) {
    if (!value.IsInteger()) {
        throw Malformed(where, "expected a whole number, not " + value.KindName());
    }
    const std::int64_t number = value.AsInteger();
    // Compared as 64 bits before the cast, so a number beyond int is reported with its real value
    // and not cut down first.
    if (number < least || number > most) {
        throw Malformed(where, "expected a whole number from " + std::to_string(least) + " to " +
                                   std::to_string(most) + ", got " + std::to_string(number));
    }
    return static_cast<int>(number);
}

// Needs exactly two items. A bad y in a circle's centre is reported at a path like
// ops[0].circle.at[1].
Vec2 ReadPoint(const ContentValue& value, const std::string& where) {
    if (!value.IsArray() || value.Items().size() != 2) {
        throw Malformed(where, "expected a point [x, y]");
    }
    return Vec2(ReadFloat(value.Items()[0], where + "[0]"),
                ReadFloat(value.Items()[1], where + "[1]"));
}

std::vector<Vec2> ReadPoints(const ContentValue& value, const std::string& where) {
    if (!value.IsArray()) {
        throw Malformed(where, "expected a list of points [[x, y], ...], not " + value.KindName());
    }
    // Checked before the points are read, so an overlong list costs no further work. Exactly
    // MaxPoints points are still accepted.
    if (value.Items().size() > DigRequest::MaxPoints) {
        throw Malformed(where, "expected at most " + std::to_string(DigRequest::MaxPoints) +
                                   " points, got " + std::to_string(value.Items().size()));
    }
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < value.Items().size(); ++i) {
        points.push_back(ReadPoint(value.Items()[i], where + "[" + std::to_string(i) + "]"));
    }
    return points;
}

// Fields not passed keep the DigOp defaults: radius 0 and 30 sides.
DigOp MakeOp(DigOp::Kind kind, std::vector<Vec2> points = {}) {
    DigOp op;
    op.kind = kind;
    op.points = std::move(points);
    return op;
}

// Counts below 3 cut nothing, and the probe passes them on to show just that; above the maximum
// every circle would cost memory and time without end.
int ReadSides(const ContentValue& object, const std::string& where) {
    // Sides is optional, and without it the DigOp default of 30 applies. The lower bound is the
    // smallest int, so zero and negative counts pass.
    const ContentValue* sides = object.Find("sides");
    return sides != nullptr ? ReadInt(*sides, where + ".sides", std::numeric_limits<int>::min(),
                                      DigRequest::MaxSides)
                            : DigOp{}.sides;
}

// Stores exactly one point, which the probe reads as points[0].
DigOp ReadCircle(const ContentValue& body, const std::string& where) {
    CheckMembers(body, where, {"at", "radius", "sides"});
    DigOp op = MakeOp(DigOp::Kind::Circle);
    op.points.push_back(ReadPoint(Required(body, where, "at"), where + ".at"));
    op.radius = ReadFloat(Required(body, where, "radius"), where + ".radius");
    op.sides = ReadSides(body, where);
    return op;
}

DigOp ReadLine(const ContentValue& body, const std::string& where) {
    CheckMembers(body, where, {"from", "to", "thickness"});
    DigOp op = MakeOp(DigOp::Kind::Line);
    // The order matters: the start goes to points[0] and the end to points[1].
    op.points.push_back(ReadPoint(Required(body, where, "from"), where + ".from"));
    op.points.push_back(ReadPoint(Required(body, where, "to"), where + ".to"));
    // The input's thickness goes into radius, which for a line means half the width of the band:
    // 0.5 cuts a band 1 unit wide.
    op.radius = ReadFloat(Required(body, where, "thickness"), where + ".thickness");
    return op;
}

DigOp ReadDrag(const ContentValue& body, const std::string& where) {
    CheckMembers(body, where, {"points", "radius", "sides"});
    DigOp op = MakeOp(DigOp::Kind::Drag);
    op.points = ReadPoints(Required(body, where, "points"), where + ".points");
    // A drag needs a first point to press at. A polygon has no such check, so an empty one is
    // passed on.
    if (op.points.empty()) {
        throw Malformed(where + ".points", "a drag needs at least one point");
    }
    op.radius = ReadFloat(Required(body, where, "radius"), where + ".radius");
    op.sides = ReadSides(body, where);
    return op;
}

DigOp ReadOp(const ContentValue& value, const std::string& where) {
    // Exactly one member lets its key name the operation. Two in one object, such as a circle and
    // a line, would leave their order unclear, so they are refused.
    if (!value.IsObject() || value.Members().size() != 1) {
        throw Malformed(where,
                        "expected an object with one member: circle, line, polygon, drag "
                        "or rebuild");
    }
    const auto& [kind, body] = value.Members().front();
    if (kind == "circle") {
        return ReadCircle(body, where + ".circle");
    }
    if (kind == "line") {
        return ReadLine(body, where + ".line");
    }
    if (kind == "polygon") {
        return MakeOp(DigOp::Kind::Polygon, ReadPoints(body, where + ".polygon"));
    }
    if (kind == "drag") {
        return ReadDrag(body, where + ".drag");
    }
    if (kind == "rebuild") {
        // Rebuild has no settings, and true is its only accepted body. False is refused instead of
        // being read as "do nothing".
        if (!body.IsBool() || !body.AsBool()) {
            throw Malformed(where + ".rebuild", "expected true");
        }
        return MakeOp(DigOp::Kind::Rebuild);
    }
    throw Malformed(
        where, "unknown op \"" + kind + "\" (expected circle, line, polygon, drag or rebuild)");
}

// Every member is optional. Size and resolution stay unset when absent, which lets the probe keep
// the ground's own defaults.
void ReadGround(const ContentValue& ground, DigRequest& request) {
    CheckMembers(ground, "ground", {"size", "resolution", "position"});
    if (const ContentValue* size = ground.Find("size")) {
        request.size = ReadPoint(*size, "ground.size");
    }
    if (const ContentValue* resolution = ground.Find("resolution")) {
        // At least 1, so zero and negative resolutions never reach the ground.
        request.resolution = ReadInt(*resolution, "ground.resolution", 1);
    }
    if (const ContentValue* position = ground.Find("position")) {
        request.position = ReadPoint(*position, "ground.position");
    }
}

// Both members may be absent: {} is a valid request for a default ground without operations. The
// operations keep the order of the list, which is the order they run in.
DigRequest Read(const ContentValue& document) {
    CheckMembers(document, "the input", {"ground", "ops"});
    DigRequest request;
    if (const ContentValue* ground = document.Find("ground")) {
        ReadGround(*ground, request);
    }
    if (const ContentValue* ops = document.Find("ops")) {
        if (!ops->IsArray()) {
            throw Malformed("ops", "expected a list of ops, not " + ops->KindName());
        }
        for (std::size_t i = 0; i < ops->Items().size(); ++i) {
            request.ops.push_back(ReadOp(ops->Items()[i], "ops[" + std::to_string(i) + "]"));
        }
    }
    return request;
}

}  // namespace

// Two kinds of failure come out as one Result: text that is not JSON, and JSON of the wrong shape.
// The source is only a name for messages, such as a path or "stdin".
Result<DigRequest> DigRequest::Parse(std::string_view text, const std::string& source) {
    const auto parsed = JsonText::Parse(text, source);
    if (!parsed.Ok()) {
        // Reports just the first syntax error, since the Result is built from a single Problem.
        return parsed.Errors().front();
    }
    try {
        return Read(parsed.Value());
    } catch (const Malformed& malformed) {
        // The message already starts with the place in the document, so only the file is added.
        return Problem{.file = source, .message = malformed.what()};
    }
}

}  // namespace tf
