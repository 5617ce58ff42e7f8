#pragma once

#include <memory>
#include <span>

#include "platform/geometry/GridPoint.h"
#include "platform/geometry/RingChange.h"
#include "platform/geometry/RingSide.h"

namespace tf {

// Exact ring arithmetic on the ground grid. Keeps its working buffers between calls, so one
// instance per ground is cheaper than a fresh one per cut. Not thread-safe.
class RingClipper {
public:
    // Grid coordinates beyond this magnitude cannot be clipped.
    static constexpr std::int64_t MaxCoordinate = 0x3FFFFFFFFFFFFFFF;

    RingClipper();
    ~RingClipper();
    RingClipper(RingClipper&&) noexcept;
    RingClipper& operator=(RingClipper&&) noexcept;
    RingClipper(const RingClipper&) = delete;
    RingClipper& operator=(const RingClipper&) = delete;

    // result = subject minus clip, both read even-odd, so the clip rings' orientation does not
    // matter. result may be the subject itself. Subject rings with no edge near the clip's
    // bounding box come first, unchanged and in their order; the clipper's rings for the rest
    // follow, not reversed, not forced to be strictly simple, without collinear points. The
    // ground is the same as if every ring went through the clipper, though not always the ring
    // list, and orientation says nothing about holes. Throws std::out_of_range for a coordinate
    // beyond MaxCoordinate and std::runtime_error if clipping fails; result is untouched then.
    //
    // With a change, also records there the ring edges the cut took away and put in near the
    // clip: those of the rings handed to the clipper whose bounding box meets the clip's box
    // grown by NearClip. It distrusts the change when the clip has several rings, or when the
    // clipper's rings differ from the ones it was handed away from the clip as well. Nothing is
    // recorded when clipping fails.
    void Difference(std::span<const Ring> subject, std::span<const Ring> clip, RingSet& result,
                    RingChange* change = nullptr);
    void Difference(std::span<const Ring> subject, const Ring& clip, RingSet& result,
                    RingChange* change = nullptr);

    // Grid units around the clip's box within which a cut may change ring edges: the clipper
    // rounds the points where edges cross to the grid.
    static constexpr std::int64_t NearClip = 2;

    // Inside or outside by the even-odd rule within the ring; points on an edge or a corner are
    // OnBoundary. A ring of fewer than three points holds nothing.
    RingSide Side(GridPoint point, const Ring& ring);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
