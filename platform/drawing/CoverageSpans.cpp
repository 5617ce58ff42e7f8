#include "platform/drawing/CoverageSpans.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tf {
namespace {

// An edge from its upper end to its lower one. The ends always come in this order, so both
// triangles of a shared edge get the very same x on every row.
struct Edge {
    Vec2 top;
    float slope;

    Edge(Vec2 p, Vec2 q) : top(p), slope(q.y != p.y ? (q.x - p.x) / (q.y - p.y) : 0.0f) {}
    float X(float y) const { return top.x + (y - top.y) * slope; }
};

bool Above(Vec2 a, Vec2 b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// std::ceil is a library call on plain x86-64, and this runs for every row of every triangle.
int CeilToInt(float value) {
    const int truncated = static_cast<int>(value);
    return truncated + (value > static_cast<float>(truncated) ? 1 : 0);
}

// The first pixel (row or column) whose centre is at or past the coordinate.
int FirstPixelFrom(float y) {
    return CeilToInt(y - 0.5f);
}

constexpr std::uint64_t NoneCovered = 0;
constexpr std::uint64_t AllCovered = 0x0101010101010101ULL;

// The first pixel from `x` on whose coverage differs from `covered`, eight pixels at a time
// where the whole word matches.
std::size_t RunEnd(const std::uint8_t* line, std::size_t x, std::size_t width, bool covered) {
    const std::uint64_t whole = covered ? AllCovered : NoneCovered;
    while (x + 8 <= width) {
        std::uint64_t word;
        std::memcpy(&word, line + x, sizeof(word));
        if (word != whole) {
            break;
        }
        x += 8;
    }
    while (x < width && (line[x] != 0) == covered) {
        ++x;
    }
    return x;
}

}  // namespace

void CoverageSpans::Build(std::span<const Vec2> positions, std::span<const int> indices, int left,
                          int top, int right, int bottom) {
    top_ = top;
    left_ = left;
    right_ = std::max(right, left);
    rowCount_ = static_cast<std::size_t>(std::max(bottom - top, 0));
    width_ = static_cast<std::size_t>(right_ - left_);
    covered_.assign(width_ * rowCount_, 0);
    if (rows_.size() < rowCount_) {
        rows_.resize(rowCount_);
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        AddTriangle(positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]]);
    }
    for (std::size_t row = 0; row < rowCount_; ++row) {
        CollectRow(row);
    }
}

void CoverageSpans::AddTriangle(Vec2 a, Vec2 b, Vec2 c) {
    // Top, middle, bottom.
    if (Above(b, a)) {
        std::swap(a, b);
    }
    if (Above(c, b)) {
        std::swap(b, c);
    }
    if (Above(b, a)) {
        std::swap(a, b);
    }
    const int bottom = static_cast<int>(rowCount_) + top_;
    const int first = std::max(top_, FirstPixelFrom(a.y));
    const int middle = std::clamp(FirstPixelFrom(b.y), first, bottom);
    const int last = std::clamp(FirstPixelFrom(c.y), middle, bottom);
    const Edge across(a, c);
    const Edge upper(a, b);
    const Edge lower(b, c);
    for (int row = first; row < last; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        const float x = across.X(y);
        const float side = row < middle ? upper.X(y) : lower.X(y);
        Fill(row, std::min(x, side), std::max(x, side));
    }
}

void CoverageSpans::Fill(int row, float from, float to) {
    // Pixels whose centres lie in [from, to).
    const int x0 = std::max(left_, FirstPixelFrom(from));
    const int x1 = std::min(right_, FirstPixelFrom(to));
    if (x1 > x0) {
        std::uint8_t* line = covered_.data() + static_cast<std::size_t>(row - top_) * width_;
        std::memset(line + (x0 - left_), 1, static_cast<std::size_t>(x1 - x0));
    }
}

void CoverageSpans::CollectRow(std::size_t row) {
    auto& spans = rows_[row];
    spans.clear();
    const std::uint8_t* line = covered_.data() + row * width_;
    std::size_t x = 0;
    while (x < width_) {
        x = RunEnd(line, x, width_, false);
        if (x >= width_) {
            break;
        }
        const std::size_t start = x;
        x = RunEnd(line, x, width_, true);
        spans.push_back(Span{left_ + static_cast<int>(start), left_ + static_cast<int>(x)});
    }
}

}  // namespace tf
