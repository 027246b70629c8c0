#pragma once

#include <algorithm>

namespace engine {

// A rectangle of whole pixels from its minimum corner; y counts from the bottom edge (screen
// and texture coordinates alike).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr PixelRect() = default;
    constexpr PixelRect(int x_, int y_, int width_, int height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr int XMax() const { return x + width; }
    constexpr int YMax() const { return y + height; }
    constexpr bool Contains(int px, int py) const {
        return px >= x && px < XMax() && py >= y && py < YMax();
    }
    // The common part; empty (zero size) when they do not overlap.
    static constexpr PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
        const int x0 = std::max(a.x, b.x);
        const int y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.XMax(), b.XMax());
        const int y1 = std::min(a.YMax(), b.YMax());
        if (x1 <= x0 || y1 <= y0) {
            return {x0, y0, 0, 0};
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The smallest rectangle holding both; an empty side is ignored.
    static constexpr PixelRect Union(const PixelRect& a, const PixelRect& b) {
        if (a.Empty()) {
            return b;
        }
        if (b.Empty()) {
            return a;
        }
        const int x0 = std::min(a.x, b.x);
        const int y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

} // namespace engine
