/*
 * Cuts triangles to a rectangle and breaks large ones into smaller pieces, with new corners
 * blended from the old ones. Clip passes the polygon through four edge cuts in turn, and
 * AppendSplit quarters a triangle until MaxArea's limit, handed in by the caller, is met. Both
 * make their new corners with Lerp, so position, colour and texture coordinates stay in step.
 */
#include "engine/render/TriangleClipper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Cutting a convex polygon by one edge adds at most one corner, so four cuts take 3 to 7; two more
// places are spare.
constexpr int kRoom = TriangleClipper::kMaxCorners + 2;

std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // Rounds to the nearest value instead of cutting off, and clamps first so the cast cannot
    // wrap. From 200 to 100 at t = 0.25 gives 175.
    return static_cast<std::uint8_t>(std::lround(std::clamp(a + (b - a) * t, 0.0f, 255.0f)));
}

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex v;
    v.position.x = a.position.x + (b.position.x - a.position.x) * t;
    v.position.y = a.position.y + (b.position.y - a.position.y) * t;
    v.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
    v.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
    v.color.r = LerpByte(a.color.r, b.color.r, t);
    v.color.g = LerpByte(a.color.g, b.color.g, t);
    v.color.b = LerpByte(a.color.b, b.color.b, t);
    v.color.a = LerpByte(a.color.a, b.color.a, t);
    return v;
}

// Keeps the part where side(vertex) >= 0, side being linear in the position.
template <typename Side>
int ClipEdge(const SDL_Vertex* in, int count, SDL_Vertex* out, Side side) {
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % count];
        const float da = side(a);
        const float db = side(b);
        if (da >= 0.0f && written < kRoom) {
            out[written++] = a;
        }
        if ((da >= 0.0f) != (db >= 0.0f) && written < kRoom) {
            // The signs differ here, so da - db is not zero. With da = 3 and db = -1 the crossing
            // lies at t = 0.75.
            out[written++] = Lerp(a, b, da / (da - db));
        }
    }
    return written;
}

} // namespace

float TriangleClipper::Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const float cross = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                        (b.position.y - a.position.y) * (c.position.x - a.position.x);
    return 0.5f * std::fabs(cross);
}

float TriangleClipper::MaxArea(int textureWidth, int textureHeight) {
    // A 1024-texel side allows 131072 pixels of area; sides below 255 count as 255, giving about
    // 526344.
    const int texels = std::max({textureWidth, textureHeight, 255});
    return static_cast<float>(kMaxAreaTimesTexels / texels);
}

void TriangleClipper::AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                  float maxArea, std::vector<SDL_Vertex>& vertices,
                                  std::vector<int>& indices, int depth) {
    // Each level quarters the area: 1000000 against a limit of 131072 becomes 250000, then 62500,
    // so 16 pieces. At kMaxSplitDepth a piece is appended whatever its area.
    if (depth < kMaxSplitDepth && Area(a, b, c) > maxArea) {
        const SDL_Vertex ab = Lerp(a, b, 0.5f);
        const SDL_Vertex bc = Lerp(b, c, 0.5f);
        const SDL_Vertex ca = Lerp(c, a, 0.5f);
        AppendSplit(a, ab, ca, maxArea, vertices, indices, depth + 1);
        AppendSplit(ab, b, bc, maxArea, vertices, indices, depth + 1);
        AppendSplit(ca, bc, c, maxArea, vertices, indices, depth + 1);
        AppendSplit(ab, bc, ca, maxArea, vertices, indices, depth + 1);
        return;
    }
    // Indices count from the vertices already present, so calls can share one pair of lists.
    const auto base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

int TriangleClipper::Clip(const SDL_Vertex (&triangle)[3], const SDL_FRect& bounds,
                          SDL_Vertex* out) {
    SDL_Vertex a[kRoom];
    SDL_Vertex b[kRoom];
    const float x0 = bounds.x;
    const float y0 = bounds.y;
    const float x1 = bounds.x + bounds.w;
    const float y1 = bounds.y + bounds.h;
    // The two arrays take turns as input and output, so after the fourth cut the result is in b.
    int count = ClipEdge(triangle, 3, a, [x0](const SDL_Vertex& v) { return v.position.x - x0; });
    count = ClipEdge(a, count, b, [x1](const SDL_Vertex& v) { return x1 - v.position.x; });
    count = ClipEdge(b, count, a, [y0](const SDL_Vertex& v) { return v.position.y - y0; });
    count = ClipEdge(a, count, b, [y1](const SDL_Vertex& v) { return y1 - v.position.y; });
    if (count < 3) {
        return 0;
    }
    count = std::min(count, kMaxCorners);
    std::copy(b, b + count, out);
    return count;
}

} // namespace engine
