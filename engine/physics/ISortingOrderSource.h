#pragma once

namespace engine {

// What point queries ask of a collider's object (or its nearest parent that has one) to put
// colliders at the same depth in drawing order. The render layer implements it on its renderers
// and sorting groups; objects without one count as layer 0, order 0.
class ISortingOrderSource {
public:
    virtual ~ISortingOrderSource() = default;
    // Higher values are drawn later, so on top. The layer is compared before the order.
    virtual int QuerySortingLayer() const { return 0; }
    virtual int QuerySortingOrder() const = 0;
};

} // namespace engine
