/*
 * Gathers triangles from many submitters into one shared vertex array and one shared index array,
 * with an item per submission that records its slice of both. AddTriangles makes its checks before
 * the first write, so a rejected submission leaves the list as it was, and quads take the same
 * path. Sort reorders the items alone, so the slices they hold stay valid.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    m_items.clear();
    m_vertices.clear();
    m_indices.clear();
    m_nextSequence = 0;
}

bool DrawList::AddTriangles(const SortKey& key, std::shared_ptr<Texture> texture,
                            std::span<const DrawVertex> vertices,
                            std::span<const std::uint32_t> indices, const PixelRect* clip) {
    // Empty geometry counts as success, though no item is added and no sequence number is used.
    if (vertices.empty() || indices.empty()) {
        return true;
    }
    if (indices.size() % 3 != 0) {
        Log::ErrorF("[Render] draw item with {} indices (not whole triangles) dropped",
                    indices.size());
        return false;
    }
    for (const std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log::ErrorF("[Render] draw item index {} is past its {} vertices; dropped", index,
                        vertices.size());
            return false;
        }
    }
    if (m_vertices.size() + vertices.size() > kMaxVertices) {
        Log::Error("[Render] draw list is full; item dropped");
        return false;
    }
    DrawItem item;
    item.key = key;
    item.texture = std::move(texture);
    // The slice starts are read before the arrays grow. Indices are stored as given, relative to
    // the item's own vertices: a second quad gets firstVertex 4 and firstIndex 6, yet its indices
    // still run 0..3.
    item.firstVertex = static_cast<std::uint32_t>(m_vertices.size());
    item.vertexCount = static_cast<std::uint32_t>(vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(m_indices.size());
    item.indexCount = static_cast<std::uint32_t>(indices.size());
    if (clip) {
        item.clip = *clip;
    }
    item.sequence = m_nextSequence++;
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    m_indices.insert(m_indices.end(), indices.begin(), indices.end());
    m_items.push_back(std::move(item));
    return true;
}

bool DrawList::AddQuad(const SortKey& key, std::shared_ptr<Texture> texture,
                       const std::array<DrawVertex, 4>& corners, const PixelRect* clip) {
    static constexpr std::array<std::uint32_t, 6> kQuadIndices = {0, 1, 2, 0, 2, 3};
    return AddTriangles(key, std::move(texture), corners, kQuadIndices, clip);
}

void DrawList::Sort() {
    std::sort(m_items.begin(), m_items.end(), [](const DrawItem& a, const DrawItem& b) {
        const int byKey = SortKey::Compare(a.key, b.key);
        // std::sort is not stable, so the sequence number has to break ties.
        return byKey != 0 ? byKey < 0 : a.sequence < b.sequence;
    });
}

} // namespace engine
