// The only place that includes CGAL: it is slow to compile, so it stays in this one file.
#include "platform/geometry/Triangulator.h"

// GCC's null-dereference analysis misreads CGAL's inlined handle code at -O3.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tf {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;

struct FaceState {
    // Reached from afar without crossing a ring edge.
    bool outside = false;
    // Reached from afar across an odd number of ring edges; -1 until the flood gets there.
    std::int8_t odd = -1;
    // Bit i: the edge opposite corner i carries an odd number of ring edges.
    std::uint8_t ringEdges = 0;
    // The flood over a kept triangulation that last set outside and odd; faces the
    // triangulation makes anew start at 0, which no flood uses.
    std::uint32_t flood = 0;
    // The local search that last looked at the face.
    std::uint32_t visit = 0;
    // Corners (by id) and constrained edges when outside and odd were last set: a face the
    // triangulation flipped or re-marked in place no longer matches them.
    std::array<std::uint64_t, 3> corners{};
    std::uint8_t constrained = 0;
    // Listed in the result while the local flood was still to run.
    bool listed = false;
};

struct VertexState {
    // The vertex's number in the result.
    std::uint32_t number = 0;
    // Ends of ring edges at this point: a ring passing through it counts twice.
    std::uint32_t ringEnds = 0;
    // The flood that last numbered it.
    std::uint32_t flood = 0;
    // Never given twice, unlike the vertex's memory: a face that lost a corner and gained one
    // where the old one was stored must not look as it was. 0 for the infinite vertex.
    std::uint64_t id = 0;
};

using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<VertexState, Kernel>;
using FaceInfoBase = CGAL::Triangulation_face_base_with_info_2<FaceState, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfoBase>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Exact predicates tag: edges that cross are split where they cross instead of throwing.
using Cdt =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, DataStructure, CGAL::Exact_predicates_tag>;

bool InRange(GridPoint point) {
    return point.X <= Triangulator::MaxCoordinate && point.X >= -Triangulator::MaxCoordinate &&
           point.Y <= Triangulator::MaxCoordinate && point.Y >= -Triangulator::MaxCoordinate;
}

[[noreturn]] void ThrowOutOfRange(const std::string& where, GridPoint point) {
    throw std::out_of_range("triangulation: " + where + " (" + std::to_string(point.X) + ", " +
                            std::to_string(point.Y) + ") is outside the grid range");
}

Point ToPoint(GridPoint p) {
    return Point(static_cast<double>(p.X), static_cast<double>(p.Y));
}

using Rebuild = Triangulator::Rebuild;

// Consumes the change on every way out.
class ClearOnExit {
public:
    explicit ClearOnExit(RingChange& change) : change_(change) {}
    ~ClearOnExit() { change_.Clear(); }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    RingChange& change_;
};

// The kept triangulation stopped matching the change it was following.
struct Mismatch {
    Rebuild why;
};

}  // namespace

struct Triangulator::Impl {
    Cdt cdt;
    std::vector<Point> points;
    std::vector<std::size_t> order;
    std::vector<Cdt::Vertex_handle> handles;
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    std::vector<Cdt::Face_handle> pending;
    // The kept triangulation is of the rings of the last build, each ring edge its own
    // constrained edge and each constrained edge one ring edge.
    bool kept = false;
    Rebuild last = Rebuild::NothingKept;
    std::uint32_t flood = 0;
    std::vector<Cdt::Vertex_handle> emptied;
    std::vector<std::pair<Cdt::Vertex_handle, Cdt::Vertex_handle>> added;
    // Faces across a ring edge from where the flood came, and their parity.
    std::vector<std::pair<Cdt::Face_handle, std::int8_t>> inner;
    // Where the last search ended; none after the triangulation is cleared.
    Cdt::Vertex_handle near;
    // Faces whose sides the local flood has to find again.
    std::vector<Cdt::Face_handle> unknown;
    // Faces the local flood newly found outside.
    std::vector<Cdt::Face_handle> opened;
    std::vector<Cdt::Face_handle> search;
    std::uint32_t visit = 0;
    std::uint64_t nextId = 0;

    void Fresh(std::span<const Ring> rings, Triangulation& result);
    void Gather(std::span<const Ring> rings);
    void Build();
    void CountRingEnds();
    void ResetFaces();
    void QueueInfiniteFaces();
    void MarkOutside();
    bool MarkRingEdges();
    bool MarkOddInside();
    bool EachRingEdgeItsOwn() const;
    void Emit(Triangulation& result);

    void Follow(const std::vector<RingChange::Edge>& change);
    void TakeOut(const RingChange::Edge& edge);
    void DropEmptied();
    Cdt::Vertex_handle PutIn(GridPoint point, std::uint32_t ends);
    void Constrain(Cdt::Vertex_handle a, Cdt::Vertex_handle b);
    Cdt::Vertex_handle Find(GridPoint point, Cdt::Locate_type& type, Cdt::Face_handle& face,
                            int& index);
    void StartFlood();
    void EmitKept(Triangulation& result);
    bool EmitLocally(Triangulation& result);
    void List(Cdt::Face_handle face, Triangulation& result);
    bool StillKnown(Cdt::Face_handle face) const;
    bool SpreadParity();
    bool SpreadOutside();
    bool ReachesAfar(Cdt::Face_handle from, std::uint32_t reaching);
    void StampAll();
    void Spread(bool outside, Triangulation& result);
    void Number(Cdt::Face_handle face, Triangulation& result);
};

// Points of all rings in ring order, and each ring's edges (closing edge included) as pairs of
// point numbers.
void Triangulator::Impl::Gather(std::span<const Ring> rings) {
    points.clear();
    edges.clear();
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const Ring& ring = rings[r];
        const std::size_t first = points.size();
        for (std::size_t p = 0; p < ring.size(); ++p) {
            if (!InRange(ring[p])) {
                ThrowOutOfRange("ring " + std::to_string(r) + ", point " + std::to_string(p),
                                ring[p]);
            }
            points.emplace_back(static_cast<double>(ring[p].X), static_cast<double>(ring[p].Y));
            const std::size_t next = p + 1 < ring.size() ? first + p + 1 : first;
            edges.emplace_back(first + p, next);
        }
    }
}

// Points first in spatial order (ring order makes long thin fans and twice the work), then the
// edges between them.
void Triangulator::Impl::Build() {
    cdt.clear();
    near = Cdt::Vertex_handle();
    order.resize(points.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    using SortTraits =
        CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::Pointer_property_map<Point>::const_type>;
    CGAL::spatial_sort(order.begin(), order.end(),
                       SortTraits(CGAL::make_property_map(std::as_const(points))),
                       CGAL::Hilbert_sort_middle_policy());

    handles.resize(points.size());
    Cdt::Face_handle hint;
    for (const std::size_t i : order) {
        handles[i] = cdt.insert(points[i], hint);
        handles[i]->info().id = ++nextId;
        hint = handles[i]->face();
    }
    for (const auto& [from, to] : edges) {
        // Repeated points share a vertex; an edge between them has no length.
        if (handles[from] != handles[to]) {
            cdt.insert_constraint(handles[from], handles[to]);
        }
    }
}

void Triangulator::Impl::ResetFaces() {
    for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face) {
        face->info() = FaceState{};
    }
}

// The infinite faces lie in no ring: every flood starts there.
void Triangulator::Impl::QueueInfiniteFaces() {
    pending.clear();
    Cdt::Face_circulator around = cdt.incident_faces(cdt.infinite_vertex());
    const Cdt::Face_circulator start = around;
    do {
        pending.push_back(around);
    } while (++around != start);
}

// Floods from afar across edges that are no ring edge: what it reaches lies outside every ring
// boundary, and a mesher that keeps only bounded regions leaves it out.
void Triangulator::Impl::MarkOutside() {
    QueueInfiniteFaces();
    while (!pending.empty()) {
        const Cdt::Face_handle face = pending.back();
        pending.pop_back();
        if (face->info().outside) {
            continue;
        }
        face->info().outside = true;
        for (int i = 0; i < 3; ++i) {
            const Cdt::Face_handle neighbour = face->neighbor(i);
            if (!face->is_constrained(i) && !neighbour->info().outside) {
                pending.push_back(neighbour);
            }
        }
    }
}

// Counts each ring edge on the triangulation edge it became. False when a ring edge is not a
// single triangulation edge (split where a point lies on it or where it crosses another).
bool Triangulator::Impl::MarkRingEdges() {
    for (const auto& [from, to] : edges) {
        if (handles[from] == handles[to]) {
            continue;
        }
        Cdt::Face_handle face;
        int i = 0;
        if (!cdt.is_edge(handles[from], handles[to], face, i)) {
            return false;
        }
        const int mirror = cdt.mirror_index(face, i);
        face->info().ringEdges ^= static_cast<std::uint8_t>(1 << i);
        face->neighbor(i)->info().ringEdges ^= static_cast<std::uint8_t>(1 << mirror);
    }
    return true;
}

// Floods from afar again, flipping at every ring edge crossed. Every ring is closed, so every way
// in gives the same answer; a face reached both ways would mean the counts are wrong.
bool Triangulator::Impl::MarkOddInside() {
    QueueInfiniteFaces();
    for (const Cdt::Face_handle face : pending) {
        face->info().odd = 0;
    }
    while (!pending.empty()) {
        const Cdt::Face_handle face = pending.back();
        pending.pop_back();
        for (int i = 0; i < 3; ++i) {
            const Cdt::Face_handle neighbour = face->neighbor(i);
            const auto odd =
                static_cast<std::int8_t>(face->info().odd ^ ((face->info().ringEdges >> i) & 1));
            if (neighbour->info().odd < 0) {
                neighbour->info().odd = odd;
                pending.push_back(neighbour);
            } else if (neighbour->info().odd != odd) {
                return false;
            }
        }
    }
    return true;
}

void Triangulator::Impl::Emit(Triangulation& result) {
    if (cdt.number_of_vertices() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error("triangulation: too many vertices (" +
                                 std::to_string(cdt.number_of_vertices()) + ")");
    }
    result.vertices.reserve(cdt.number_of_vertices());
    std::uint32_t number = 0;
    for (auto vertex = cdt.finite_vertices_begin(); vertex != cdt.finite_vertices_end(); ++vertex) {
        vertex->info().number = number++;
        result.vertices.push_back({vertex->point().x(), vertex->point().y()});
    }
    if (cdt.dimension() < 2) {
        return;
    }
    ResetFaces();
    MarkOutside();
    const bool known = MarkRingEdges() && MarkOddInside();
    for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
        if (!face->info().outside) {
            result.triangles.push_back({face->vertex(0)->info().number,
                                        face->vertex(1)->info().number,
                                        face->vertex(2)->info().number});
            result.oddInside.push_back(static_cast<std::uint8_t>(face->info().odd == 1));
        }
    }
    if (!known) {
        result.oddInside.clear();
    }
    kept = known && EachRingEdgeItsOwn();
}

// Ends of ring edges per vertex, which tell when a vertex is no longer a ring point.
void Triangulator::Impl::CountRingEnds() {
    for (const auto& [from, to] : edges) {
        ++handles[from]->info().ringEnds;
        ++handles[to]->info().ringEnds;
    }
}

// As many constrained edges as ring edges of some length: none carries two, none was split.
bool Triangulator::Impl::EachRingEdgeItsOwn() const {
    std::size_t ringEdges = 0;
    for (const auto& [from, to] : edges) {
        ringEdges += handles[from] != handles[to] ? 1 : 0;
    }
    std::size_t constrained = 0;
    for (auto edge = cdt.all_edges_begin(); edge != cdt.all_edges_end(); ++edge) {
        constrained += cdt.is_constrained(*edge) ? 1 : 0;
    }
    return constrained == ringEdges;
}

// Fewer than three points triangulate to nothing, and nothing is kept.
void Triangulator::Impl::Fresh(std::span<const Ring> rings, Triangulation& result) {
    kept = false;
    result.vertices.clear();
    result.triangles.clear();
    result.oddInside.clear();
    std::size_t pointCount = 0;
    for (const Ring& ring : rings) {
        pointCount += ring.size();
    }
    if (pointCount < 3) {
        cdt.clear();
        near = Cdt::Vertex_handle();
        return;
    }
    Gather(rings);
    try {
        Build();
        CountRingEnds();
        Emit(result);
        if (kept) {
            // What the next update finds as it was keeps these sides.
            StartFlood();
            StampAll();
        }
    } catch (const std::exception& error) {
        cdt.clear();
        near = Cdt::Vertex_handle();
        kept = false;
        result.vertices.clear();
        result.triangles.clear();
        result.oddInside.clear();
        throw std::runtime_error("triangulation of " + std::to_string(rings.size()) +
                                 " rings with " + std::to_string(pointCount) +
                                 " points failed: " + error.what());
    }
}

// In the order that keeps every step sound: ring edges out, then the points no ring edge ends
// at any more, then new points, then new ring edges between them.
void Triangulator::Impl::Follow(const std::vector<RingChange::Edge>& change) {
    emptied.clear();
    added.clear();
    for (const RingChange::Edge& edge : change) {
        if (edge.count < -1) {
            throw Mismatch{Rebuild::EdgeNotFound};
        }
        if (edge.count > 1) {
            throw Mismatch{Rebuild::EdgeCarriedTwice};
        }
        if (edge.count < 0) {
            TakeOut(edge);
        }
    }
    DropEmptied();
    for (const RingChange::Edge& edge : change) {
        if (edge.count > 0) {
            const bool flat = edge.from == edge.to;
            const Cdt::Vertex_handle a = PutIn(edge.from, flat ? 2 : 1);
            if (!flat) {
                added.emplace_back(a, PutIn(edge.to, 1));
            }
        }
    }
    for (const auto& [a, b] : added) {
        Constrain(a, b);
    }
}

void Triangulator::Impl::TakeOut(const RingChange::Edge& edge) {
    Cdt::Locate_type type{};
    Cdt::Face_handle face;
    int index = 0;
    const Cdt::Vertex_handle a = Find(edge.from, type, face, index);
    const Cdt::Vertex_handle b = edge.from == edge.to ? a : Find(edge.to, type, face, index);
    if (a == Cdt::Vertex_handle() || b == Cdt::Vertex_handle() || a->info().ringEnds < 1 ||
        b->info().ringEnds < (a == b ? 2u : 1u)) {
        throw Mismatch{Rebuild::EdgeNotFound};
    }
    if (a != b) {
        if (!cdt.is_edge(a, b, face, index) || !face->is_constrained(index)) {
            throw Mismatch{Rebuild::EdgeNotFound};
        }
        cdt.remove_constrained_edge(face, index);
    }
    for (const Cdt::Vertex_handle end : {a, b}) {
        if (--end->info().ringEnds == 0) {
            emptied.push_back(end);
        }
    }
}

// A point no ring edge ends at is no ring point: it goes, so the triangulation stays the one of
// the ring points alone. The next search starts from a neighbour that stays.
void Triangulator::Impl::DropEmptied() {
    for (const Cdt::Vertex_handle vertex : emptied) {
        if (cdt.are_there_incident_constraints(vertex)) {
            throw Mismatch{Rebuild::EdgeNotFound};
        }
        near = Cdt::Vertex_handle();
        Cdt::Vertex_circulator around = cdt.incident_vertices(vertex);
        const Cdt::Vertex_circulator start = around;
        if (around != nullptr) {
            do {
                if (!cdt.is_infinite(around) && around->info().ringEnds > 0) {
                    near = around;
                    break;
                }
            } while (++around != start);
        }
        cdt.remove(vertex);
    }
    emptied.clear();
}

// Counts the ends at a ring point, putting a new point in. One landing on a ring edge would
// split it.
Cdt::Vertex_handle Triangulator::Impl::PutIn(GridPoint point, std::uint32_t ends) {
    if (!InRange(point)) {
        ThrowOutOfRange("new ring point", point);
    }
    Cdt::Locate_type type{};
    Cdt::Face_handle face;
    int index = 0;
    Cdt::Vertex_handle vertex = Find(point, type, face, index);
    if (vertex == Cdt::Vertex_handle()) {
        if (type == Cdt::EDGE && face->is_constrained(index)) {
            throw Mismatch{Rebuild::ConstraintSplit};
        }
        vertex = cdt.insert(ToPoint(point), type, face, index);
        vertex->info() = VertexState{};
        vertex->info().id = ++nextId;
        near = vertex;
    }
    vertex->info().ringEnds += ends;
    return vertex;
}

void Triangulator::Impl::Constrain(Cdt::Vertex_handle a, Cdt::Vertex_handle b) {
    Cdt::Face_handle face;
    int index = 0;
    if (cdt.is_edge(a, b, face, index) && face->is_constrained(index)) {
        throw Mismatch{Rebuild::EdgeCarriedTwice};
    }
    const std::size_t vertices = cdt.number_of_vertices();
    cdt.insert_constraint(a, b);
    if (cdt.number_of_vertices() != vertices || !cdt.is_edge(a, b)) {
        throw Mismatch{Rebuild::ConstraintSplit};
    }
}

// The vertex at the point, if there is one; otherwise where the point lies. Searches walk from
// the last point looked at, since a cut's changes lie close together.
Cdt::Vertex_handle Triangulator::Impl::Find(GridPoint point, Cdt::Locate_type& type,
                                            Cdt::Face_handle& face, int& index) {
    if (!InRange(point)) {
        ThrowOutOfRange("changed ring point", point);
    }
    const Cdt::Face_handle hint = near != Cdt::Vertex_handle() ? near->face() : Cdt::Face_handle();
    face = cdt.locate(ToPoint(point), type, index, hint);
    if (type != Cdt::VERTEX) {
        return Cdt::Vertex_handle();
    }
    near = face->vertex(index);
    return near;
}

void Triangulator::Impl::StartFlood() {
    if (++flood == 0) {
        // After four billion floods the marks start over.
        for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face) {
            face->info().flood = 0;
        }
        for (auto vertex = cdt.finite_vertices_begin(); vertex != cdt.finite_vertices_end();
             ++vertex) {
            vertex->info().flood = 0;
        }
        flood = 1;
    }
}

// Numbers the corners of a finite face the first time the flood meets them, and lists the face
// unless it lies outside every ring.
void Triangulator::Impl::Number(Cdt::Face_handle face, Triangulation& result) {
    if (cdt.is_infinite(face)) {
        return;
    }
    Triangulation::Triangle triangle{};
    for (int i = 0; i < 3; ++i) {
        VertexState& vertex = face->vertex(i)->info();
        if (vertex.flood != flood) {
            vertex.flood = flood;
            vertex.number = static_cast<std::uint32_t>(result.vertices.size());
            const Point& p = face->vertex(i)->point();
            result.vertices.push_back({p.x(), p.y()});
        }
        triangle[static_cast<std::size_t>(i)] = vertex.number;
    }
    if (!face->info().outside) {
        result.triangles.push_back(triangle);
        result.oddInside.push_back(static_cast<std::uint8_t>(face->info().odd));
    }
}

// One flood does what the fresh build does in several passes: in a kept triangulation every
// constrained edge is one ring edge, so the flood first spreads from afar without crossing
// one (what it reaches lies outside every ring), then on across them, flipping the parity at
// each. Every face is listed as the flood reaches it.
void Triangulator::Impl::EmitKept(Triangulation& result) {
    result.vertices.clear();
    result.triangles.clear();
    result.oddInside.clear();
    if (cdt.dimension() < 2) {
        Emit(result);
        return;
    }
    StartFlood();
    result.vertices.reserve(cdt.number_of_vertices());
    result.triangles.reserve(2 * cdt.number_of_vertices());
    result.oddInside.reserve(2 * cdt.number_of_vertices());
    QueueInfiniteFaces();
    for (const Cdt::Face_handle face : pending) {
        face->info() = FaceState{true, 0, 0, flood};
    }
    inner.clear();
    Spread(true, result);
    for (const auto& [face, odd] : inner) {
        FaceState& state = face->info();
        if (state.flood == flood) {
            if (state.odd != odd) {
                throw Mismatch{Rebuild::Failure};
            }
        } else {
            state = FaceState{false, odd, 0, flood};
            pending.push_back(face);
        }
    }
    Spread(false, result);
}

// Spreads the flood from the pending faces, listing each face it takes. Spreading outside, it
// stops at ring edges and keeps the faces beyond them for the flood inside.
void Triangulator::Impl::Spread(bool outside, Triangulation& result) {
    while (!pending.empty()) {
        const Cdt::Face_handle face = pending.back();
        pending.pop_back();
        // The flood waits on memory more than it computes: ask for the neighbours early.
        for (int i = 0; i < 3; ++i) {
            __builtin_prefetch(&*face->neighbor(i));
        }
        Number(face, result);
        const std::int8_t odd = face->info().odd;
        for (int i = 0; i < 3; ++i) {
            const Cdt::Face_handle neighbour = face->neighbor(i);
            const bool ringEdge = face->is_constrained(i);
            const auto expected = static_cast<std::int8_t>(odd ^ (ringEdge ? 1 : 0));
            FaceState& state = neighbour->info();
            if (state.flood == flood) {
                if (state.odd != expected) {
                    throw Mismatch{Rebuild::Failure};
                }
            } else if (outside && ringEdge) {
                inner.emplace_back(neighbour, expected);
            } else {
                state = FaceState{outside, expected, 0, flood};
                pending.push_back(neighbour);
            }
        }
    }
}

namespace {

std::uint8_t ConstrainedMask(Cdt::Face_handle face) {
    return static_cast<std::uint8_t>((face->is_constrained(0) ? 1 : 0) |
                                     (face->is_constrained(1) ? 2 : 0) |
                                     (face->is_constrained(2) ? 4 : 0));
}

void Stamp(Cdt::Face_handle face) {
    FaceState& state = face->info();
    for (int i = 0; i < 3; ++i) {
        state.corners[static_cast<std::size_t>(i)] = face->vertex(i)->info().id;
    }
    state.constrained = ConstrainedMask(face);
}

// A search for the faces afar gives up here and leaves it to the flood over everything.
constexpr std::size_t SearchLimit = 4096;

}  // namespace

void Triangulator::Impl::StampAll() {
    for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face) {
        face->info().flood = flood;
        Stamp(face);
    }
}

// A face the triangulation left as it was, corners and ring edges, keeps the sides it was found
// on. Should the change have turned a whole region of such faces over, the faces around that
// region disagree with it across an edge, and the local flood finds that.
bool Triangulator::Impl::StillKnown(Cdt::Face_handle face) const {
    const FaceState& state = face->info();
    if (state.flood == 0 || state.constrained != ConstrainedMask(face)) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (state.corners[static_cast<std::size_t>(i)] != face->vertex(i)->info().id) {
            return false;
        }
    }
    return true;
}

// Finds the sides of the faces the change may have touched from the faces around them, instead
// of flooding the whole ground, and lists vertices and faces in the triangulation's own order:
// the faces left as they were as they come, the others after them. False when the local flood
// cannot be trusted: the flood over everything then decides.
bool Triangulator::Impl::EmitLocally(Triangulation& result) {
    if (cdt.dimension() < 2) {
        return false;
    }
    if (cdt.number_of_vertices() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error("triangulation: too many vertices (" +
                                 std::to_string(cdt.number_of_vertices()) + ")");
    }
    result.vertices.clear();
    result.triangles.clear();
    result.oddInside.clear();
    result.vertices.reserve(cdt.number_of_vertices());
    result.triangles.reserve(2 * cdt.number_of_vertices());
    result.oddInside.reserve(2 * cdt.number_of_vertices());
    std::uint32_t number = 0;
    for (auto vertex = cdt.finite_vertices_begin(); vertex != cdt.finite_vertices_end(); ++vertex) {
        vertex->info().number = number++;
        result.vertices.push_back({vertex->point().x(), vertex->point().y()});
    }
    StartFlood();
    unknown.clear();
    for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face) {
        FaceState& state = face->info();
        state.listed = false;
        if (cdt.is_infinite(face)) {
            state.outside = true;
            state.odd = 0;
            state.flood = flood;
        } else if (StillKnown(face)) {
            state.flood = flood;
            if (!state.outside) {
                List(face, result);
            }
        } else {
            unknown.push_back(face);
        }
    }
    if (!SpreadParity() || !SpreadOutside()) {
        return false;
    }
    // A cave dug open takes listed faces outside: list again.
    if (std::any_of(opened.begin(), opened.end(),
                    [](Cdt::Face_handle face) { return face->info().listed; })) {
        result.triangles.clear();
        result.oddInside.clear();
        for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
            if (!face->info().outside) {
                List(face, result);
            }
        }
    } else {
        for (const Cdt::Face_handle face : unknown) {
            if (!face->info().outside) {
                List(face, result);
            }
        }
    }
    for (const Cdt::Face_handle face : unknown) {
        Stamp(face);
    }
    return true;
}

void Triangulator::Impl::List(Cdt::Face_handle face, Triangulation& result) {
    face->info().listed = true;
    result.triangles.push_back({face->vertex(0)->info().number, face->vertex(1)->info().number,
                                face->vertex(2)->info().number});
    result.oddInside.push_back(static_cast<std::uint8_t>(face->info().odd));
}

// From the known faces into the unknown ones, flipping at every ring edge; every edge of an
// unknown face must agree.
bool Triangulator::Impl::SpreadParity() {
    pending.clear();
    for (const Cdt::Face_handle start : unknown) {
        if (start->info().flood == flood) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            const FaceState& known = start->neighbor(i)->info();
            if (known.flood == flood) {
                FaceState& state = start->info();
                state.flood = flood;
                state.outside = false;
                state.odd =
                    static_cast<std::int8_t>(known.odd ^ (start->is_constrained(i) ? 1 : 0));
                pending.push_back(start);
                break;
            }
        }
        while (!pending.empty()) {
            const Cdt::Face_handle face = pending.back();
            pending.pop_back();
            const std::int8_t odd = face->info().odd;
            for (int i = 0; i < 3; ++i) {
                FaceState& state = face->neighbor(i)->info();
                const auto expected =
                    static_cast<std::int8_t>(odd ^ (face->is_constrained(i) ? 1 : 0));
                if (state.flood == flood) {
                    if (state.odd != expected) {
                        return false;
                    }
                } else {
                    state.flood = flood;
                    state.outside = false;
                    state.odd = expected;
                    pending.push_back(face->neighbor(i));
                }
            }
        }
    }
    return std::all_of(unknown.begin(), unknown.end(),
                       [this](Cdt::Face_handle face) { return face->info().flood == flood; });
}

// Cuts only ever open the ground to afar: faces reached from an outside face without crossing a
// ring edge are outside, known ones too (a cave dug open). Each face newly found outside must
// really reach afar, or a rounding of the clipper's closed a gap: then the flood over
// everything decides.
bool Triangulator::Impl::SpreadOutside() {
    pending.clear();
    opened.clear();
    const auto open = [this](Cdt::Face_handle face) {
        face->info().outside = true;
        pending.push_back(face);
        opened.push_back(face);
    };
    for (const Cdt::Face_handle face : unknown) {
        for (int i = 0; i < 3 && !face->info().outside; ++i) {
            if (!face->is_constrained(i) && face->neighbor(i)->info().outside) {
                open(face);
            }
        }
        while (!pending.empty()) {
            const Cdt::Face_handle from = pending.back();
            pending.pop_back();
            if (from->info().odd != 0) {
                return false;
            }
            for (int i = 0; i < 3; ++i) {
                if (!from->is_constrained(i) && !from->neighbor(i)->info().outside) {
                    open(from->neighbor(i));
                }
            }
        }
    }
    if (opened.empty()) {
        return true;
    }
    if (++visit == 0) {
        for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face) {
            face->info().visit = 0;
        }
        visit = 1;
    }
    const std::uint32_t reaching = visit;
    return std::all_of(opened.begin(), opened.end(), [this, reaching](Cdt::Face_handle face) {
        return ReachesAfar(face, reaching);
    });
}

// Searches outward from an outside face, without crossing a ring edge, for an infinite face or
// one already known to reach one (marked reaching).
bool Triangulator::Impl::ReachesAfar(Cdt::Face_handle from, std::uint32_t reaching) {
    if (from->info().visit == reaching) {
        return true;
    }
    if (++visit == 0) {
        return false;
    }
    const std::uint32_t mark = visit;
    search.clear();
    search.push_back(from);
    from->info().visit = mark;
    bool reached = false;
    for (std::size_t next = 0; next < search.size() && !reached; ++next) {
        if (search.size() > SearchLimit) {
            return false;
        }
        const Cdt::Face_handle face = search[next];
        if (cdt.is_infinite(face)) {
            reached = true;
            break;
        }
        for (int i = 0; i < 3 && !reached; ++i) {
            if (face->is_constrained(i)) {
                continue;
            }
            FaceState& state = face->neighbor(i)->info();
            if (state.visit == reaching) {
                reached = true;
            } else if (state.visit != mark && state.outside) {
                state.visit = mark;
                search.push_back(face->neighbor(i));
            }
        }
    }
    if (reached) {
        for (const Cdt::Face_handle face : search) {
            face->info().visit = reaching;
        }
    }
    return reached;
}

Triangulator::Triangulator() : impl_(std::make_unique<Impl>()) {}
Triangulator::~Triangulator() = default;
Triangulator::Triangulator(Triangulator&&) noexcept = default;
Triangulator& Triangulator::operator=(Triangulator&&) noexcept = default;

void Triangulator::Triangulate(std::span<const Ring> rings, Triangulation& result) {
    impl_->last = Rebuild::Asked;
    impl_->Fresh(rings, result);
}

void Triangulator::Update(std::span<const Ring> rings, RingChange& change, Triangulation& result) {
    const ClearOnExit consume(change);
    Impl& impl = *impl_;
    std::size_t pointCount = 0;
    for (const Ring& ring : rings) {
        pointCount += ring.size();
    }
    Rebuild why = Rebuild::None;
    if (!impl.kept || pointCount < 3) {
        why = Rebuild::NothingKept;
    } else if (!change.Trusted()) {
        why = Rebuild::UntrustedChange;
    } else {
        try {
            change.Net();
            impl.Follow(change.Edges());
            if (!impl.EmitLocally(result)) {
                impl.EmitKept(result);
                impl.StampAll();
            }
        } catch (const Mismatch& mismatch) {
            why = mismatch.why;
        } catch (const std::exception&) {
            why = Rebuild::Failure;
        }
    }
    impl.last = why;
    if (why != Rebuild::None) {
        impl.Fresh(rings, result);
    }
}

Triangulator::Rebuild Triangulator::LastRebuild() const {
    return impl_->last;
}

}  // namespace tf
