#pragma once

#include "engine/core/Component.h"
#include "engine/render/SortingLayers.h"

#include <string>

namespace engine {

// Makes every renderer below it (and on its own object) sort as one unit at the group's
// sorting layer and order; inside the group they sort among themselves as usual. Groups nest.
class SortingGroup : public Component {
    ENGINE_OBJECT(SortingGroup, Component, "engine::SortingGroup")
public:
    SortingGroup() = default;

    const std::string& SortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) {
        m_sortingLayerName = std::move(name);
        m_layerValue.Forget();
    }
    int SortingLayerValue() const { return m_layerValue.Get(m_sortingLayerName); }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

private:
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
    SortingLayers::CachedValue m_layerValue;

    ENGINE_FIELDS(m_sortingLayerName, m_sortingOrder)
};

} // namespace engine
