#include "platform/geometry/RingClipper.h"

#include <clipper.hpp>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tf {

namespace {

bool InRange(GridPoint point) {
    return point.X <= RingClipper::MaxCoordinate && point.X >= -RingClipper::MaxCoordinate &&
           point.Y <= RingClipper::MaxCoordinate && point.Y >= -RingClipper::MaxCoordinate;
}

[[noreturn]] void ThrowOutOfRange(const std::string& what, GridPoint point) {
    throw std::out_of_range("ring clipping: " + what + " (" + std::to_string(point.X) + ", " +
                            std::to_string(point.Y) + ") is outside the grid range");
}

void CheckRange(std::span<const Ring> rings, const char* setName) {
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (std::size_t p = 0; p < rings[r].size(); ++p) {
            if (!InRange(rings[r][p])) {
                ThrowOutOfRange(std::string(setName) + " ring " + std::to_string(r) + ", point " +
                                    std::to_string(p),
                                rings[r][p]);
            }
        }
    }
}

void ToPath(const Ring& ring, ClipperLib::Path& path) {
    path.resize(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        path[i].X = ring[i].X;
        path[i].Y = ring[i].Y;
    }
}

// Reuses the capacity the paths already have; only the outer list shrinks.
void ToPaths(std::span<const Ring> rings, ClipperLib::Paths& paths) {
    paths.resize(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        ToPath(rings[i], paths[i]);
    }
}

__extension__ using Wide = __int128;

struct Box {
    std::int64_t left = INT64_MAX;
    std::int64_t bottom = INT64_MAX;
    std::int64_t right = INT64_MIN;
    std::int64_t top = INT64_MIN;

    void Add(GridPoint p) {
        left = std::min(left, p.X);
        bottom = std::min(bottom, p.Y);
        right = std::max(right, p.X);
        top = std::max(top, p.Y);
    }
    bool Empty() const { return left > right; }
    // Closed boxes: touching counts.
    bool Touches(const Box& other) const {
        return left <= other.right && other.left <= right && bottom <= other.top &&
               other.bottom <= top;
    }
};

// How a subject ring meets the clip's box.
enum class Reach {
    Apart,     // its inside holds none of the box
    Encloses,  // its inside holds all of the box
    Meets,     // an edge may enter the box, or it holds nothing at all: the clipper must see it
};

Reach ReachOf(const Ring& ring, const Box& clipBox) {
    if (ring.size() < 3) {
        return Reach::Meets;  // the clipper drops it
    }
    // No edge near the box means the box lies wholly inside or wholly outside the ring, which a
    // ray from one corner tells.
    const GridPoint corner{clipBox.left, clipBox.bottom};
    bool odd = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GridPoint a = ring[i];
        const GridPoint b = ring[i + 1 < ring.size() ? i + 1 : 0];
        Box edge;
        edge.Add(a);
        edge.Add(b);
        if (edge.Touches(clipBox)) {
            return Reach::Meets;
        }
        if ((a.Y < corner.Y) != (b.Y < corner.Y)) {
            const Wide cross = (Wide{b.X} - a.X) * (Wide{corner.Y} - a.Y) -
                               (Wide{b.Y} - a.Y) * (Wide{corner.X} - a.X);
            odd = odd != ((cross > 0) == (b.Y > a.Y));
        }
    }
    return odd ? Reach::Encloses : Reach::Apart;
}

Box Grown(Box box, std::int64_t by) {
    if (box.Empty()) {
        return box;
    }
    // Clip points are within MaxCoordinate, so this cannot overflow.
    box.left -= by;
    box.bottom -= by;
    box.right += by;
    box.top += by;
    return box;
}

// Tells apart, edge by edge, the ring edges near the clip from those away from it. Those away
// from it are summed up in an order-free fingerprint: the clipper should hand them back as they
// were, only perhaps in other rings or starting elsewhere.
class EdgeSorter {
public:
    explicit EdgeSorter(const Box& near) : near_(near) {}

    template <typename Report>
    void Sort(const ClipperLib::Paths& paths, Report&& report) {
        for (const ClipperLib::Path& path : paths) {
            for (std::size_t i = 0; i < path.size(); ++i) {
                const ClipperLib::IntPoint& a = path[i];
                const ClipperLib::IntPoint& b = path[i + 1 < path.size() ? i + 1 : 0];
                Box edge;
                edge.Add({a.X, a.Y});
                edge.Add({b.X, b.Y});
                if (edge.Touches(near_)) {
                    report(GridPoint{a.X, a.Y}, GridPoint{b.X, b.Y});
                } else {
                    Fingerprint(a, b);
                }
            }
        }
    }
    std::pair<std::uint64_t, std::uint64_t> Far() const { return {farSum_, farCount_}; }

private:
    static std::uint64_t Mix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15u;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
        return x ^ (x >> 31);
    }
    void Fingerprint(ClipperLib::IntPoint a, ClipperLib::IntPoint b) {
        if (RingChange::Before({b.X, b.Y}, {a.X, a.Y})) {
            std::swap(a, b);
        }
        std::uint64_t h = Mix(static_cast<std::uint64_t>(a.X));
        h = Mix(h ^ static_cast<std::uint64_t>(a.Y));
        h = Mix(h ^ static_cast<std::uint64_t>(b.X));
        h = Mix(h ^ static_cast<std::uint64_t>(b.Y));
        farSum_ += h;
        ++farCount_;
    }

    Box near_;
    std::uint64_t farSum_ = 0;
    std::uint64_t farCount_ = 0;
};

void Append(const Ring& from, RingSet& rings, std::size_t& count) {
    if (count == rings.size()) {
        rings.emplace_back();
    }
    rings[count++].assign(from.begin(), from.end());
}

void Append(const ClipperLib::Path& from, RingSet& rings, std::size_t& count) {
    if (count == rings.size()) {
        rings.emplace_back();
    }
    Ring& ring = rings[count++];
    ring.resize(from.size());
    for (std::size_t p = 0; p < from.size(); ++p) {
        ring[p] = GridPoint{from[p].X, from[p].Y};
    }
}

// The rings the clipper was handed are gone and its own rings came instead: only their edges
// can have changed, and only near the clip.
void Report(const ClipperLib::Paths& handed, const ClipperLib::Paths& solution, const Box& clipBox,
            std::size_t clipRings, RingChange& change) {
    const Box near = Grown(clipBox, RingClipper::NearClip);
    EdgeSorter before(near);
    before.Sort(handed, [&](GridPoint a, GridPoint b) { change.Removed(a, b); });
    EdgeSorter after(near);
    after.Sort(solution, [&](GridPoint a, GridPoint b) { change.Added(a, b); });
    if (clipRings > 1 || before.Far() != after.Far()) {
        change.Distrust();
    }
}

}  // namespace

struct RingClipper::Impl {
    // Default options: no reversed output, not strictly simple, collinear points removed.
    ClipperLib::Clipper clipper{0};
    ClipperLib::Paths subject;
    ClipperLib::Paths clip;
    ClipperLib::Paths solution;
    ClipperLib::Path probe;
    std::vector<std::size_t> untouched;
    RingSet output;
};

RingClipper::RingClipper() : impl_(std::make_unique<Impl>()) {}
RingClipper::~RingClipper() = default;
RingClipper::RingClipper(RingClipper&&) noexcept = default;
RingClipper& RingClipper::operator=(RingClipper&&) noexcept = default;

void RingClipper::Difference(std::span<const Ring> subject, std::span<const Ring> clip,
                             RingSet& result, RingChange* change) {
    CheckRange(subject, "subject");
    CheckRange(clip, "clip");
    Impl& impl = *impl_;

    // The clipper's cost grows with every point it is handed, so it only gets the rings A with
    // an edge near the clip C. The other rings B stay as they are; over C their insides add up
    // to all or nothing, depending on how many of them enclose it. Even-odd, with ^ for "in one
    // or the other": S - C = (A - C) ^ B when B holds nothing of C, and (A | C) ^ B when B holds
    // all of it, since there the ground is wherever A is not.
    Box clipBox;
    for (const Ring& ring : clip) {
        for (const GridPoint p : ring) {
            clipBox.Add(p);
        }
    }
    impl.untouched.clear();
    std::size_t meeting = 0;
    bool oddEnclosing = false;
    for (std::size_t r = 0; r < subject.size(); ++r) {
        const Reach reach = clipBox.Empty() ? Reach::Apart : ReachOf(subject[r], clipBox);
        if (reach != Reach::Meets) {
            oddEnclosing = oddEnclosing != (reach == Reach::Encloses);
            impl.untouched.push_back(r);
            continue;
        }
        if (meeting == impl.subject.size()) {
            impl.subject.emplace_back();
        }
        ToPath(subject[r], impl.subject[meeting++]);
    }
    impl.subject.resize(meeting);
    ToPaths(clip, impl.clip);

    impl.solution.clear();
    bool succeeded = true;
    std::string failure = "the clipper gave up";
    try {
        impl.clipper.Clear();
        // A path the clipper refuses (fewer than three distinct points, or flat) adds no area.
        // With no path at all there is nothing to do, which the clipper would call a failure.
        const bool anySubject = impl.clipper.AddPaths(impl.subject, ClipperLib::ptSubject, true);
        if (anySubject || oddEnclosing) {
            const bool anyClip = impl.clipper.AddPaths(impl.clip, ClipperLib::ptClip, true);
            if (anySubject || anyClip) {
                succeeded = impl.clipper.Execute(
                    oddEnclosing ? ClipperLib::ctUnion : ClipperLib::ctDifference, impl.solution,
                    ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            }
        }
    } catch (const std::exception& error) {
        succeeded = false;
        failure = error.what();
    }
    impl.clipper.Clear();
    if (!succeeded) {
        // Replacing the ground with an empty solution would dig everything away.
        throw std::runtime_error("ring clipping: difference of " + std::to_string(subject.size()) +
                                 " subject rings and " + std::to_string(clip.size()) +
                                 " clip rings failed: " + failure);
    }

    // Built aside, since result may be the subject itself.
    std::size_t count = 0;
    for (const std::size_t r : impl.untouched) {
        Append(subject[r], impl.output, count);
    }
    for (const ClipperLib::Path& path : impl.solution) {
        Append(path, impl.output, count);
    }
    impl.output.resize(count);
    std::swap(impl.output, result);
    if (change != nullptr) {
        Report(impl.subject, impl.solution, clipBox, clip.size(), *change);
    }
}

void RingClipper::Difference(std::span<const Ring> subject, const Ring& clip, RingSet& result,
                             RingChange* change) {
    Difference(subject, std::span<const Ring>(&clip, 1), result, change);
}

RingSide RingClipper::Side(GridPoint point, const Ring& ring) {
    if (!InRange(point)) {
        ThrowOutOfRange("probe point", point);
    }
    CheckRange(std::span<const Ring>(&ring, 1), "probed");
    ToPath(ring, impl_->probe);
    switch (ClipperLib::PointInPolygon(ClipperLib::IntPoint(point.X, point.Y), impl_->probe)) {
        case 0:
            return RingSide::Outside;
        case 1:
            return RingSide::Inside;
        default:
            return RingSide::OnBoundary;
    }
}

}  // namespace tf
