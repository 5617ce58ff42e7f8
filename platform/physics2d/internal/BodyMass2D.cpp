#include "platform/physics2d/internal/BodyMass2D.h"

#include <cmath>
#include <limits>

namespace tf {
namespace {

// One fixture's area, centroid and polar moment of area about that centroid.
struct Piece {
    double area = 0.0;
    double x = 0.0;
    double y = 0.0;
    double moment = 0.0;
};

Piece CircleMass(const b2CircleShape& circle) {
    const double r = circle.m_radius;
    const double area = 3.14159265358979323846 * r * r;
    return Piece{area, circle.m_p.x, circle.m_p.y, area * r * r * 0.5};
}

// A fan of triangles from the first vertex, in coordinates relative to it, so the sums stay
// small whatever the polygon's place in its body.
Piece PolygonMass(const b2PolygonShape& polygon) {
    const b2Vec2 origin = polygon.m_vertices[0];
    double area = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    double moment = 0.0;
    for (int32 i = 1; i + 1 < polygon.m_count; ++i) {
        const double e1x = double(polygon.m_vertices[i].x) - origin.x;
        const double e1y = double(polygon.m_vertices[i].y) - origin.y;
        const double e2x = double(polygon.m_vertices[i + 1].x) - origin.x;
        const double e2y = double(polygon.m_vertices[i + 1].y) - origin.y;
        const double d = e1x * e2y - e1y * e2x;
        area += 0.5 * d;
        cx += d * (e1x + e2x) / 6.0;
        cy += d * (e1y + e2y) / 6.0;
        moment +=
            d / 12.0 * (e1x * e1x + e2x * e1x + e2x * e2x + e1y * e1y + e2y * e1y + e2y * e2y);
    }
    if (!(area > 0.0)) {
        return Piece{};
    }
    cx /= area;
    cy /= area;
    return Piece{area, origin.x + cx, origin.y + cy, moment - area * (cx * cx + cy * cy)};
}

Piece PieceOf(const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            return CircleMass(static_cast<const b2CircleShape&>(shape));
        case b2Shape::e_polygon:
            return PolygonMass(static_cast<const b2PolygonShape&>(shape));
        default:
            // Edges and chains have no area.
            return Piece{};
    }
}

// The inertia about the origin that Box2D turns back into a positive one about the centre,
// computing in single precision as SetMassData does.
float InertiaAboutOrigin(double aboutCentre, float mass, const b2Vec2& centre) {
    const float shift = mass * b2Dot(centre, centre);
    float inertia = static_cast<float>(aboutCentre + static_cast<double>(shift));
    while (!(inertia - shift > 0.0f) && std::isfinite(inertia)) {
        inertia = std::nextafter(inertia, std::numeric_limits<float>::infinity());
    }
    return std::isfinite(inertia) ? inertia : 0.0f;
}

}  // namespace

b2MassData BodyMass2D::Of(const b2Body& body, float mass) {
    b2MassData data;
    data.mass = mass;
    data.center = b2Vec2(0.0f, 0.0f);
    data.I = 0.0f;
    // Two passes, so nothing is allocated for a body that pulses every frame: the centroid of
    // all pieces first, then each piece's moment moved to it.
    double area = 0.0;
    double x = 0.0;
    double y = 0.0;
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        const Piece piece = PieceOf(*f->GetShape());
        area += piece.area;
        x += piece.area * piece.x;
        y += piece.area * piece.y;
    }
    if (!(area > 0.0)) {
        return data;
    }
    x /= area;
    y /= area;
    double moment = 0.0;
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        const Piece piece = PieceOf(*f->GetShape());
        const double dx = piece.x - x;
        const double dy = piece.y - y;
        moment += piece.moment + piece.area * (dx * dx + dy * dy);
    }
    data.center = b2Vec2(static_cast<float>(x), static_cast<float>(y));
    const double aboutCentre = moment * (static_cast<double>(mass) / area);
    if (aboutCentre > 0.0) {
        data.I = InertiaAboutOrigin(aboutCentre, mass, data.center);
    }
    return data;
}

}  // namespace tf
