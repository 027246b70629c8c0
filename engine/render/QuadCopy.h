#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// Two triangles that make one textured rectangle on the target, as one rectangle copy. SDL's
// software renderer copies a rectangle many times faster than it rasterises the same pixels
// as triangles, so every quad that can be a copy is drawn as one.
struct QuadCopy {
    // Texels, top-left origin (GPU copies hold the top row first).
    SDL_Rect source{};
    // Target pixels, top-left origin, before turning about its centre.
    SDL_FRect destination{};
    // Degrees clockwise on the target (its y grows downwards) for a turned quad.
    double angle = 0.0;
    bool upright = true;
    SDL_Color color{255, 255, 255, 255};

    // `vertices` are in target pixels with the top-left origin and texture coordinates counted
    // from the texture's top row; `indices` name two triangles. Answers the copy when they
    // cover one rectangle (upright or turned) of one colour, the texture runs along its sides
    // unmirrored and the texture coordinates fall on whole texels of a texture of this size.
    static std::optional<QuadCopy> Match(std::span<const SDL_Vertex> vertices,
                                         std::span<const std::uint32_t, 6> indices,
                                         int textureWidth, int textureHeight);
};

} // namespace engine
