/*
 * Recognises when two triangles can be drawn as one rectangle copy. Match finds the diagonal the
 * triangles share, puts the four corners in walking order, then tests colour, shape and texture
 * mapping in turn; the first test that fails answers nullopt. What passes becomes a source
 * rectangle in whole texels, a destination and, for turned quads, an angle about the destination's
 * centre. The later steps lean on the earlier ones: finding the origin corner assumes the texture
 * already proved to run along the sides.
 */
#include "engine/render/QuadCopy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Corners this close (in pixels) count as lined up; texture coordinates this close (in
// texels) count as equal.
constexpr float kPixelTolerance = 0.01f;
constexpr float kTexelTolerance = 0.001f;

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The whole texel nearest `coordinate * size`, when it is within tolerance.
std::optional<int> WholeTexel(float coordinate, int size) {
    const float texels = coordinate * static_cast<float>(size);
    const float whole = std::round(texels);
    if (std::fabs(texels - whole) > kTexelTolerance * std::max(1.0f, whole)) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

} // namespace

std::optional<QuadCopy> QuadCopy::Match(std::span<const SDL_Vertex> vertices,
                                        std::span<const std::uint32_t, 6> indices, int textureWidth,
                                        int textureHeight) {
    // The indices are used to reach into the span below without further checks, so one out of
    // range ends the match here.
    for (const std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            return std::nullopt;
        }
    }
    // The two triangles share one side, the rectangle's diagonal; walking shared, first's own,
    // shared, second's own goes round the rectangle.
    const std::uint32_t* a = indices.data();
    const std::uint32_t* b = indices.data() + 3;
    // A triangle that repeats an index would fool the count of shared corners: 0,1,1 beside 1,2,3
    // counts two matches, both of them corner 1.
    if (a[0] == a[1] || a[1] == a[2] || a[0] == a[2] || b[0] == b[1] || b[1] == b[2] ||
        b[0] == b[2]) {
        return std::nullopt;
    }
    std::array<std::uint32_t, 2> shared{};
    int sharedCount = 0;
    std::uint32_t ownA = 0;
    for (int i = 0; i < 3; ++i) {
        // With indices 0,1,2 and 0,2,3 the shared corners are 0 and 2 and the first triangle's own
        // is 1. Corners are compared by index, so separate vertices at the same position do not
        // count as shared.
        if (std::find(b, b + 3, a[i]) != b + 3) {
            if (sharedCount < 2) {
                shared[static_cast<std::size_t>(sharedCount)] = a[i];
            }
            // Counting goes on past two while the array stops filling, so two triangles over the
            // same three corners reach 3 and are refused.
            ++sharedCount;
        } else {
            ownA = a[i];
        }
    }
    if (sharedCount != 2) {
        return std::nullopt;
    }
    std::uint32_t ownB = 0;
    for (int i = 0; i < 3; ++i) {
        if (b[i] != shared[0] && b[i] != shared[1]) {
            ownB = b[i];
        }
    }
    const std::array<const SDL_Vertex*, 4> corner = {&vertices[shared[0]], &vertices[ownA],
                                                     &vertices[shared[1]], &vertices[ownB]};
    // A copy carries a single tint, so a colour gradient between corners cannot be expressed.
    for (const SDL_Vertex* v : corner) {
        if (!SameColor(v->color, corner[0]->color)) {
            return std::nullopt;
        }
    }
    // A parallelogram with a right angle.
    const auto& p = corner;
    // In a parallelogram both diagonals have the same midpoint, so p0 + p2 equals p1 + p3 and
    // these differences are near zero.
    const float closeX = p[0]->position.x + p[2]->position.x - p[1]->position.x - p[3]->position.x;
    const float closeY = p[0]->position.y + p[2]->position.y - p[1]->position.y - p[3]->position.y;
    const SDL_FPoint side1{p[1]->position.x - p[0]->position.x,
                           p[1]->position.y - p[0]->position.y};
    const SDL_FPoint side3{p[3]->position.x - p[0]->position.x,
                           p[3]->position.y - p[0]->position.y};
    const float length1 = std::hypot(side1.x, side1.y);
    const float length3 = std::hypot(side3.x, side3.y);
    // The dot product is measured against both lengths, so the allowed skew does not depend on
    // size: sides of 100 and 50 pixels may give at most 5. The length test has to stand beside it,
    // as a side of zero length would pass the angle test.
    if (length1 <= kPixelTolerance || length3 <= kPixelTolerance ||
        std::fabs(closeX) > 2.0f * kPixelTolerance || std::fabs(closeY) > 2.0f * kPixelTolerance ||
        std::fabs(side1.x * side3.x + side1.y * side3.y) > 1e-3f * length1 * length3) {
        return std::nullopt;
    }
    // The texture must run along the sides: along one side only u changes, along the other
    // only v, and the fourth corner completes the rectangle.
    const float du1 = p[1]->tex_coord.x - p[0]->tex_coord.x;
    const float dv1 = p[1]->tex_coord.y - p[0]->tex_coord.y;
    const float du3 = p[3]->tex_coord.x - p[0]->tex_coord.x;
    const float dv3 = p[3]->tex_coord.y - p[0]->tex_coord.y;
    const float closeU =
        p[0]->tex_coord.x + p[2]->tex_coord.x - p[1]->tex_coord.x - p[3]->tex_coord.x;
    const float closeV =
        p[0]->tex_coord.y + p[2]->tex_coord.y - p[1]->tex_coord.y - p[3]->tex_coord.y;
    // Either side may carry u, since the walk can start at either end of the diagonal and go round
    // either way. The comparisons with zero are exact, so a slight slant in the texture is
    // refused.
    const bool uAlong1 = du1 != 0.0f && dv1 == 0.0f && du3 == 0.0f && dv3 != 0.0f;
    const bool uAlong3 = du3 != 0.0f && dv3 == 0.0f && du1 == 0.0f && dv1 != 0.0f;
    if ((!uAlong1 && !uAlong3) || closeU != 0.0f || closeV != 0.0f) {
        return std::nullopt;
    }
    float uMin = p[0]->tex_coord.x;
    float uMax = uMin;
    float vMin = p[0]->tex_coord.y;
    float vMax = vMin;
    for (const SDL_Vertex* v : corner) {
        uMin = std::min(uMin, v->tex_coord.x);
        uMax = std::max(uMax, v->tex_coord.x);
        vMin = std::min(vMin, v->tex_coord.y);
        vMax = std::max(vMax, v->tex_coord.y);
    }
    const auto x0 = WholeTexel(uMin, textureWidth);
    const auto x1 = WholeTexel(uMax, textureWidth);
    const auto y0 = WholeTexel(vMin, textureHeight);
    const auto y1 = WholeTexel(vMax, textureHeight);
    // Two edges that round to the same texel leave nothing to copy.
    if (!x0 || !x1 || !y0 || !y1 || *x1 <= *x0 || *y1 <= *y0) {
        return std::nullopt;
    }
    // The corner showing the source's top-left texel, and its neighbours along the source's
    // rows (u grows) and columns (v grows).
    int origin = 0;
    for (int i = 0; i < 4; ++i) {
        // Exact comparison works here because both minima were taken from these same corners.
        if (corner[static_cast<std::size_t>(i)]->tex_coord.x == uMin &&
            corner[static_cast<std::size_t>(i)]->tex_coord.y == vMin) {
            origin = i;
        }
    }
    const SDL_Vertex& o = *corner[static_cast<std::size_t>(origin)];
    const SDL_Vertex& next = *corner[static_cast<std::size_t>((origin + 1) % 4)];
    // Adding 3 modulo 4 steps back one corner without going negative.
    const SDL_Vertex& previous = *corner[static_cast<std::size_t>((origin + 3) % 4)];
    const bool nextAlongRow = next.tex_coord.y == o.tex_coord.y;
    const SDL_Vertex& rowEnd = nextAlongRow ? next : previous;
    const SDL_Vertex& columnEnd = nextAlongRow ? previous : next;
    // For a picture shown upright, across (10, 0) and down (0, 5) give the cross product 50;
    // flipped left to right, across is (-10, 0) and it gives -50.
    const SDL_FPoint across{rowEnd.position.x - o.position.x, rowEnd.position.y - o.position.y};
    const SDL_FPoint down{columnEnd.position.x - o.position.x, columnEnd.position.y - o.position.y};
    // Mirrored: left to the triangle path.
    if (across.x * down.y - across.y * down.x <= 0.0f) {
        return std::nullopt;
    }
    QuadCopy copy;
    copy.source = SDL_Rect{*x0, *y0, *x1 - *x0, *y1 - *y0};
    copy.color = o.color;
    const float width = std::hypot(across.x, across.y);
    const float height = std::hypot(down.x, down.y);
    // Both signs matter: a half turn also has level sides, but its across points left, so it goes
    // on to the turned case with 180 degrees.
    if (across.x > 0.0f && down.y > 0.0f && std::fabs(across.y) <= kPixelTolerance &&
        std::fabs(down.x) <= kPixelTolerance) {
        copy.destination = SDL_FRect{o.position.x, o.position.y, across.x, down.y};
        return copy;
    }
    // Example of a quarter turn: o (10, 0), across (0, 20), down (-10, 0). The centre is (5, 10),
    // the unturned destination is (-5, 5) sized 20x10, and the angle is 90.
    const float centreX = o.position.x + 0.5f * (across.x + down.x);
    const float centreY = o.position.y + 0.5f * (across.y + down.y);
    copy.destination = SDL_FRect{centreX - 0.5f * width, centreY - 0.5f * height, width, height};
    copy.angle = std::atan2(static_cast<double>(across.y), static_cast<double>(across.x)) * 180.0 /
                 std::numbers::pi;
    copy.upright = false;
    return copy;
}

} // namespace engine
