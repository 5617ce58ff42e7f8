#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace tf {

// The device pixels a set of triangles covers, as runs along each pixel row: a pixel is covered
// when its centre lies inside a triangle (left and top edges in, right and bottom ones out), so
// triangles that share an edge leave no crack and runs of neighbouring triangles join up.
class CoverageSpans {
public:
    struct Span {
        int x0;
        // One past the last pixel.
        int x1;
    };

    // Device positions (y down), three indices a triangle; rows and columns outside the
    // clip (left, top, right, bottom; right and bottom excluded) are left out.
    void Build(std::span<const Vec2> positions, std::span<const int> indices, int left, int top,
               int right, int bottom);

    int Top() const { return top_; }
    // The merged runs of each row from Top() down, left to right.
    const std::vector<std::vector<Span>>& Rows() const { return rows_; }
    std::size_t RowCount() const { return rowCount_; }

private:
    void AddTriangle(Vec2 a, Vec2 b, Vec2 c);
    void Fill(int row, float from, float to);
    void CollectRow(std::size_t row);

    int top_ = 0;
    int left_ = 0;
    int right_ = 0;
    std::size_t rowCount_ = 0;
    std::size_t width_ = 0;
    // One byte a pixel of the clip, set where covered: cheaper than sorting and joining the
    // runs of ten thousand triangles.
    std::vector<std::uint8_t> covered_;
    std::vector<std::vector<Span>> rows_;
};

}  // namespace tf
