/*
 * Brings a reopened canvas forward in sorting order and among its siblings; CanvasStack calls it
 * after taking the entry out.
 */
#include "framework/ui/CanvasStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Kavri {

void RaiseCanvasToFront(ACanvas& canvas) {
    engine::Log::Info("Re-adjusting...");
    if (engine::Canvas* own = canvas.canvas()) {
        own->SetSortingOrder(own->SortingOrder() + 1);
    }
    engine::GameObject& object = canvas.GetGameObject();
    object.SetActive(false);
    object.GetTransform().SetAsLastSibling();
    // Leaves the object active even if it was inactive on entry.
    object.SetActive(true);
}

} // namespace Kavri
