#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// Prepares triangles for SDL (top-left coordinates): cuts them to a rectangle and splits
// large ones, blending colour and texture coordinates. SDL's software rasteriser computes
// texel positions as area times texel coordinate in 32-bit integers, so a large triangle over
// a large texture reads outside the texture; keeping every triangle inside the target and
// below kMaxAreaTimesTexels avoids that.
class TriangleClipper {
public:
    // Eight times the pixel area (SDL's fixed-point area) times the largest texel coordinate
    // (or 255, for the colour blend) stays below 2^31 with a margin of two.
    static constexpr double kMaxAreaTimesTexels = 1073741824.0 / 8.0;
    static constexpr int kMaxSplitDepth = 12;

    // A triangle cut by four edges has at most this many corners.
    static constexpr int kMaxCorners = 7;

    static bool Inside(const SDL_Vertex& vertex, const SDL_FRect& bounds) {
        return vertex.position.x >= bounds.x && vertex.position.x <= bounds.x + bounds.w &&
               vertex.position.y >= bounds.y && vertex.position.y <= bounds.y + bounds.h;
    }
    // The convex polygon left of the triangle inside `bounds`, into `out` (kMaxCorners room);
    // answers its corner count (0 when nothing is left).
    static int Clip(const SDL_Vertex (&triangle)[3], const SDL_FRect& bounds, SDL_Vertex* out);

    static float Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    // The largest pixel area a triangle over a texture of this size may have.
    static float MaxArea(int textureWidth, int textureHeight);
    // Appends the triangle, split at its edge midpoints until each piece is at most maxArea.
    static void AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                            float maxArea, std::vector<SDL_Vertex>& vertices,
                            std::vector<int>& indices, int depth = 0);
};

} // namespace engine
