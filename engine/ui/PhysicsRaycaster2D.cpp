/*
 * Turns a pointer position into a ray through the scene and reports the 2D colliders it crosses.
 * Raycast takes the camera from EventCamera, gives up if there is none or the pointer is outside
 * its pixel rectangle, and appends a RaycastResult for each collider hit to the caller's list, in
 * the order the physics query returns them.
 */
#include "engine/ui/PhysicsRaycaster2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

ENGINE_REGISTER(PhysicsRaycaster2D)

Camera* PhysicsRaycaster2D::EventCamera() const {
    Camera* camera = GetComponent<Camera>();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

void PhysicsRaycaster2D::Raycast(const PointerEventData& data,
                                 std::vector<RaycastResult>& results) {
    const Camera* camera = EventCamera();
    if (!camera || !camera->PixelRect().Contains(data.position)) {
        return;
    }
    const float nearPlane = camera->NearClipPlane();
    const float length = camera->FarClipPlane() - nearPlane;
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0.0f)) {
        return;
    }
    const Vector3 origin =
        camera->ScreenToWorldPoint(Vector3(data.position.x, data.position.y, nearPlane));
    const Vector3 direction = camera->GetTransform().Forward();
    // A collider's layer must be in both masks; the default -1 converts to all 32 bits set,
    // leaving the camera's culling mask to decide.
    const LayerMask mask{static_cast<std::uint32_t>(m_eventMask) & camera->CullingMask().value};
    const auto hits = Physics2D::GetRayIntersectionAll(origin, direction, length, mask);
    for (const RaycastHit2D& hit : hits) {
        Collider2D* collider = hit.GetCollider();
        if (!collider) {
            continue;
        }
        GameObject& object = collider->GetGameObject();
        RaycastResult result;
        result.gameObject = &object;
        result.module = this;
        // The ray starts on the near plane, so that offset is added back: near 0.3 and a hit 4.7
        // along the ray give 5.
        result.distance = nearPlane + hit.distance;
        result.index = static_cast<int>(results.size());
        const Vector3 world = origin + direction * hit.distance;
        result.worldPosition = world;
        result.screenPosition = data.position;
        if (const Renderer* renderer = object.GetComponent<Renderer>()) {
            result.sortingLayer = renderer->SortingLayerValue();
            result.sortingOrder = renderer->SortingOrder();
        }
        results.push_back(result);
    }
}

} // namespace engine
