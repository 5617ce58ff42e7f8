/*
 * Builds one diggable ground in a fresh engine, applies the requested operations to it in order
 * and turns the resulting rings, collider outline and mesh into JSON. Main reads and parses the
 * input, Run drives the engine, and Report collects the state once the operations end. The engine
 * must take its first frame before any operation, and it takes another after each one that
 * succeeds. Errors from that first frame come through the log, later ones as exceptions, and both
 * end up in the same report field. Only the report goes to stdout; other messages go to stderr.
 */
#include "app/DigProbe.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "ground/PolygonIntersection.h"
#include "platform/content/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/Guard.h"
#include "platform/core/LogCapture.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace tf {
namespace {

// Fixed frame length in seconds, so a run does not depend on the clock.
constexpr double Frame = 1.0 / 60.0;

// The shortest decimal that reads back as the same float, so 0.1f prints as 0.1.
ContentValue FloatValue(float value) {
    return ContentValue::Number(FloatText::ShortestDouble(value));
}

// Takes two coordinates for the outline and three for mesh positions.
ContentValue PointValue(std::initializer_list<float> coordinates) {
    ContentValue point = ContentValue::MakeArray();
    for (const float c : coordinates) {
        point.Push(FloatValue(c));
    }
    return point;
}

// Ring points are the ground's integer grid coordinates, so they are written as integers, unlike
// the float points of the outline and mesh.
ContentValue RingsValue(const RingSet& rings) {
    ContentValue list = ContentValue::MakeArray();
    for (const Ring& ring : rings) {
        ContentValue points = ContentValue::MakeArray();
        for (const GridPoint& p : ring) {
            points.Push(
                ContentValue::MakeArray({ContentValue::Integer(p.X), ContentValue::Integer(p.Y)}));
        }
        list.Push(std::move(points));
    }
    return list;
}

ContentValue OutlineValue(const PolygonCollider2D& collider) {
    ContentValue list = ContentValue::MakeArray();
    for (int i = 0; i < collider.PathCount(); ++i) {
        ContentValue points = ContentValue::MakeArray();
        for (const Vec2& p : collider.Path(i)) {
            points.Push(PointValue({p.x, p.y}));
        }
        list.Push(std::move(points));
    }
    return list;
}

// Half the absolute cross product of two edges in x and y; z is ignored and the winding does not
// matter. For (0,0), (2,0), (0,3) it is |2*3 - 0*0| / 2 = 3. The values are widened to double
// before subtracting, to limit rounding when many small triangles are summed.
double TriangleArea(const Mesh& mesh, std::size_t t) {
    const auto& p = mesh.Positions();
    const auto& i = mesh.Indices();
    const Vec3 a = p[i[3 * t]];
    const Vec3 b = p[i[3 * t + 1]];
    const Vec3 c = p[i[3 * t + 2]];
    return std::abs((double{b.x} - a.x) * (double{c.y} - a.y) -
                    (double{b.y} - a.y) * (double{c.x} - a.x)) /
           2.0;
}

ContentValue MeshValue(const Mesh& mesh) {
    ContentValue positions = ContentValue::MakeArray();
    for (const Vec3& p : mesh.Positions()) {
        positions.Push(PointValue({p.x, p.y, p.z}));
    }
    ContentValue indices = ContentValue::MakeArray();
    for (const std::uint16_t index : mesh.Indices()) {
        indices.Push(ContentValue::Integer(index));
    }
    double area = 0.0;
    // Three indices make a triangle, so t counts triangles and TriangleArea multiplies it by 3.
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        area += TriangleArea(mesh, t);
    }
    return ContentValue::MakeObject(
        {{"positions", std::move(positions)},
         {"indices", std::move(indices)},
         {"vertices", ContentValue::Integer(static_cast<std::int64_t>(mesh.VertexCount()))},
         {"triangles", ContentValue::Integer(static_cast<std::int64_t>(mesh.TriangleCount()))},
         {"area", ContentValue::Number(area)}});
}

// The returned reference belongs to an object in the scene, so it must not be used after the
// engine is gone.
PolygonIntersection& MakeGround(Scene& scene, const DigRequest& request) {
    Scene::ConstructionBatch batch(scene);
    SceneObject& object = scene.CreateObject("Ground");
    object.GetTransform().SetPosition(Vec3(request.position, 0.0f));
    auto& collider = object.AddComponent<PolygonCollider2D>();
    auto& filter = object.AddComponent<MeshFilter>();
    auto& ground = object.AddComponent<PolygonIntersection>();
    // The ground works on the sibling components through these references, which are set while the
    // batch is still open.
    ground.polygonCollider = collider;
    ground.meshFilter = filter;
    // Settings left out of the request keep the component's own defaults.
    ground.size = request.size.value_or(ground.size);
    ground.resolution = request.resolution.value_or(ground.resolution);
    return ground;
}

// The first error the ground logged while the engine ran it, without the engine's
// "PolygonIntersection.Start on "Ground": " in front.
std::optional<std::string> LoggedError(const LogCapture& log, const PolygonIntersection& ground) {
    for (const LogEntry& entry : log.Entries()) {
        if (entry.level != LogLevel::Error) {
            continue;
        }
        for (const char* hook : {"Awake", "Start"}) {
            // With an empty message, GuardMessage gives just the prefix the engine would write for
            // that hook, so its length is what has to be cut off.
            const std::string prefix = GuardMessage(&ground, hook, "");
            if (entry.message.starts_with(prefix)) {
                return entry.message.substr(prefix.size());
            }
        }
        // An error with neither prefix is reported whole.
        return entry.message;
    }
    return std::nullopt;
}

// Fills text and returns the name that parse errors will show, or nullopt when a named file cannot
// be opened.
std::optional<std::string> ReadInput(const std::optional<std::string>& file, std::string& text) {
    if (!file || *file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return std::string("stdin");
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream read;
    // For an empty file this insertion sets a fail bit on read, but str() still gives "", so the
    // parser gets to judge the empty text.
    read << in.rdbuf();
    text = read.str();
    return *file;
}

}  // namespace

int DigProbe::Main(const std::optional<std::string>& file) {
    std::string text;
    const std::optional<std::string> source = ReadInput(file, text);
    if (!source) {
        // Reading stdin never returns nullopt, so file holds a name whenever this branch runs.
        std::fprintf(stderr, "tunnelfall dig: cannot read \"%s\"\n", file->c_str());
        return 2;
    }
    const Result<DigRequest> request = DigRequest::Parse(text, *source);
    if (!request) {
        std::fprintf(stderr, "tunnelfall dig: %s\n", request.Message().c_str());
        return 2;
    }
    const std::string report = JsonText::WriteCompact(Run(*request));
    std::printf("%s\n", report.c_str());
    return 0;
}

ContentValue DigProbe::Run(const DigRequest& request) {
    Engine engine;
    PolygonIntersection* ground = nullptr;
    std::optional<std::string> error;
    {
        // The capture covers only the setup and first frame. The block ends it before the
        // operations run, and error keeps its own copy of the text.
        LogCapture log;
        ground = &MakeGround(engine.GetScene(), request);
        engine.Step(Frame);
        error = LoggedError(log, *ground);
        for (const LogEntry& entry : log.Entries()) {
            if (entry.level != LogLevel::Error) {
                // Warnings and notes are passed on to stderr, which leaves stdout to the one JSON
                // line.
                std::fprintf(stderr, "%s\n", entry.message.c_str());
            }
        }
    }
    // A startup error skips every operation. If the second of three operations throws, the third
    // is not run and the second gets no frame after it.
    for (std::size_t i = 0; i < request.ops.size() && !error; ++i) {
        try {
            Apply(request.ops[i], *ground);
            engine.Step(Frame);
        } catch (const std::exception& raised) {
            error = raised.what();
        }
    }
    ContentValue report = Report(*ground);
    // Set on success too, with an empty ContentValue, so readers can count on the key being there.
    report.Set("error", error ? ContentValue::String(*error) : ContentValue());
    return report;
}

// A drag digs as a finger does: a press at the first point, then at each further point a circle
// and a band back to the previous one, the ground rebuilt after every point.
void DigProbe::Apply(const DigOp& op, PolygonIntersection& ground) {
    // Fixed indexes below rely on DigRequest having read one point for a circle and two for a
    // line. Circle, line and polygon only add their hole; UpdateShape is called here just for drag
    // and rebuild.
    switch (op.kind) {
        case DigOp::Kind::Circle:
            ground.AddCircleHole(op.points[0], op.radius, op.sides);
            break;
        case DigOp::Kind::Line:
            ground.AddLineHole(op.points[0], op.points[1], op.radius);
            break;
        case DigOp::Kind::Polygon:
            ground.AddPolygonHole(op.points);
            break;
        case DigOp::Kind::Drag:
            for (std::size_t i = 0; i < op.points.size(); ++i) {
                ground.AddCircleHole(op.points[i], op.radius, op.sides);
                // The first point has no previous one. Three points therefore make three circles,
                // two bands and three rebuilds.
                if (i > 0) {
                    ground.AddLineHole(op.points[i], op.points[i - 1], op.radius);
                }
                ground.UpdateShape();
            }
            break;
        case DigOp::Kind::Rebuild:
            ground.UpdateShape();
            break;
    }
}

ContentValue DigProbe::Report(const PolygonIntersection& ground) {
    return ContentValue::MakeObject({{"rings", RingsValue(ground.Polygons())},
                                     {"outline", OutlineValue(*ground.polygonCollider)},
                                     {"mesh", MeshValue(*ground.GetMesh())}});
}

}  // namespace tf
