#pragma once

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/SortKey.h"
#include "engine/render/SortingLayers.h"

#include <string>

namespace engine {

class Camera;
class DrawList;
class Transform;

// Base of everything a camera draws from the scene (sprites, lines, particles). While enabled
// on an active object it is drawn by every camera whose culling mask holds its object's layer
// and whose clip planes hold its position, sorted by its sorting groups, sorting layer and
// order, then distance along the view axis.
class Renderer : public Component {
    ENGINE_OBJECT(Renderer, Component, "engine::Renderer")
public:
    Renderer() = default;

    const std::string& SortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) {
        m_sortingLayerName = std::move(name);
        m_layerValue.Forget();
    }
    int SortingLayerValue() const { return m_layerValue.Get(m_sortingLayerName); }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // The box it covers in world units.
    virtual Bounds WorldBounds() const = 0;
    // Adds what it draws for `camera` this frame.
    virtual void Submit(const Camera& camera, DrawList& list) = 0;

    // Its place in `camera`'s draw order, with the sorting groups above it.
    SortKey MakeSortKey(const Camera& camera) const;
    // The same for any transform (UI canvases in world or camera space use it).
    static SortKey MakeSortKey(const Camera& camera, const Transform& transform, int layerValue,
                               int order);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
    SortingLayers::CachedValue m_layerValue;

    ENGINE_FIELDS(m_sortingLayerName, m_sortingOrder)
};

} // namespace engine
