#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SortKey.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Texture;

// A corner of a triangle: position (world units in a camera's list, screen pixels with the
// bottom-left origin in the overlay list), tint, and texture coordinates from the texture's
// bottom-left corner (0..1).
struct DrawVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
};

// One submitted piece of geometry.
struct DrawItem {
    SortKey key;
    // Null draws untextured (white, tinted by the vertex colours).
    std::shared_ptr<Texture> texture;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Target pixels with the bottom-left origin; none: the camera's whole rectangle.
    std::optional<PixelRect> clip;
    std::uint32_t sequence = 0;
};

// What one camera (or the screen overlay) draws this frame. Renderers and UI canvases add
// textured triangles with a sort key; the list is sorted by key, equal keys in the order they
// were added, and drawn in that order.
class DrawList {
public:
    // At most this many vertices per list; further items are dropped with an error.
    static constexpr std::size_t kMaxVertices = std::size_t{1} << 22;

    void Clear();
    // Indices refer to `vertices` (0 .. size - 1) and come in threes. False (nothing added) when
    // they do not, or the list is full.
    bool AddTriangles(const SortKey& key, std::shared_ptr<Texture> texture,
                      std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                      const PixelRect* clip = nullptr);
    // Corners in the order bottom-left, bottom-right, top-right, top-left of the picture.
    bool AddQuad(const SortKey& key, std::shared_ptr<Texture> texture,
                 const std::array<DrawVertex, 4>& corners, const PixelRect* clip = nullptr);

    // Sorts by key, then submission order.
    void Sort();
    bool Empty() const { return m_items.empty(); }
    std::size_t Size() const { return m_items.size(); }
    std::span<const DrawItem> Items() const { return m_items; }
    std::span<const DrawVertex> Vertices() const { return m_vertices; }
    std::span<const std::uint32_t> Indices() const { return m_indices; }

private:
    std::vector<DrawItem> m_items;
    std::vector<DrawVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::uint32_t m_nextSequence = 0;
};

} // namespace engine
