#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;

// One object under a screen point, as a raycaster found it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    // Along the event camera's view from its plane (0 for overlay canvases).
    float distance = 0.0f;
    // Order within the raycaster's own results.
    int index = 0;
    // Draw position within its root canvas (higher is on top); 0 for world objects.
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool IsValid() const { return gameObject && module; }
};

} // namespace engine
