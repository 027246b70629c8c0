/*
 * Gathers triangle geometry as a vertex list and a list of index triples. The number AddVertex
 * returns is what AddTriangle takes, and it stays valid until Clear.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

std::uint32_t UiMesh::AddVertex(const UiVertex& vertex) {
    m_vertices.push_back(vertex);
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
}

void UiMesh::AddQuad(const Rect& area, const Rect& uv, const Color& color, bool ownColor) {
    const auto first =
        AddVertex({{area.xMin(), area.yMin()}, color, {uv.xMin(), uv.yMin()}, ownColor});
    AddVertex({{area.xMin(), area.yMax()}, color, {uv.xMin(), uv.yMax()}, ownColor});
    AddVertex({{area.xMax(), area.yMax()}, color, {uv.xMax(), uv.yMax()}, ownColor});
    AddVertex({{area.xMax(), area.yMin()}, color, {uv.xMax(), uv.yMin()}, ownColor});
    // Both triangles share the diagonal from minimum to maximum corner; on an empty mesh the
    // indices are 0, 1, 2 and 0, 2, 3.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

} // namespace engine
