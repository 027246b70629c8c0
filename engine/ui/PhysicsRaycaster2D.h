#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

// Lets world colliders take pointer and drag events: on a camera's object, it casts the view
// ray through the pointer against the 2D colliders the camera sees (and the event mask allows),
// nearest crossing first. The hit object is the collider's; handlers on it (or its parents)
// receive the events.
class PhysicsRaycaster2D : public BaseRaycaster {
    ENGINE_OBJECT(PhysicsRaycaster2D, BaseRaycaster, "engine::PhysicsRaycaster2D")
public:
    PhysicsRaycaster2D() = default;

    // Bits of the layers hit (-1: every layer).
    int EventMask() const { return m_eventMask; }
    void SetEventMask(int bits) { m_eventMask = bits; }

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;

private:
    int m_eventMask = -1;

    ENGINE_FIELDS(m_eventMask)
};

} // namespace engine
