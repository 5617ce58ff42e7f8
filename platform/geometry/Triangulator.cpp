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
};

// Vertex info: the vertex's number in the result.
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>;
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

}  // namespace

struct Triangulator::Impl {
    Cdt cdt;
    std::vector<Point> points;
    std::vector<std::size_t> order;
    std::vector<Cdt::Vertex_handle> handles;
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    std::vector<Cdt::Face_handle> pending;

    void Gather(std::span<const Ring> rings);
    void Build();
    void ResetFaces();
    void QueueInfiniteFaces();
    void MarkOutside();
    bool MarkRingEdges();
    bool MarkOddInside();
    void Emit(Triangulation& result);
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
                throw std::out_of_range("triangulation: ring " + std::to_string(r) + ", point " +
                                        std::to_string(p) + " (" + std::to_string(ring[p].X) +
                                        ", " + std::to_string(ring[p].Y) +
                                        ") is outside the grid range");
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
        vertex->info() = number++;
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
            result.triangles.push_back(
                {face->vertex(0)->info(), face->vertex(1)->info(), face->vertex(2)->info()});
            result.oddInside.push_back(static_cast<std::uint8_t>(face->info().odd == 1));
        }
    }
    if (!known) {
        result.oddInside.clear();
    }
}

Triangulator::Triangulator() : impl_(std::make_unique<Impl>()) {}
Triangulator::~Triangulator() = default;
Triangulator::Triangulator(Triangulator&&) noexcept = default;
Triangulator& Triangulator::operator=(Triangulator&&) noexcept = default;

void Triangulator::Triangulate(std::span<const Ring> rings, Triangulation& result) {
    result.vertices.clear();
    result.triangles.clear();
    result.oddInside.clear();
    std::size_t pointCount = 0;
    for (const Ring& ring : rings) {
        pointCount += ring.size();
    }
    if (pointCount < 3) {
        return;
    }
    Impl& impl = *impl_;
    impl.Gather(rings);
    try {
        impl.Build();
        impl.Emit(result);
    } catch (const std::exception& error) {
        impl.cdt.clear();
        result.vertices.clear();
        result.triangles.clear();
        result.oddInside.clear();
        throw std::runtime_error("triangulation of " + std::to_string(rings.size()) +
                                 " rings with " + std::to_string(pointCount) +
                                 " points failed: " + error.what());
    }
}

}  // namespace tf
