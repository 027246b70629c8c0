#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

// One corner of UI geometry in its element's local space. Colours multiply the element's draw
// colour, unless `ownColor` is set (rich-text colour runs), which keeps the colour and only
// takes the element's alpha.
struct UiVertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
    bool ownColor = false;
};

// Triangles that a graphic adds for the canvas to draw.
class UiMesh {
public:
    void Clear();
    std::uint32_t AddVertex(const UiVertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // An axis-aligned quad; uv.x/y are the texture coordinates of `area`'s minimum corner.
    void AddQuad(const Rect& area, const Rect& uv, const Color& color = Color::White(),
                 bool ownColor = false);

    const std::vector<UiVertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    bool Empty() const { return m_indices.empty(); }

private:
    std::vector<UiVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

} // namespace engine
