#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class Text;
}

namespace Pemlo::Balancing {

class WeightContainerScript;
class WeightScript;

// What both bridges do with their pieces.

// A copy of weight type `typeIndex` under its spawner (spawner i offers type i); null, with an
// error logged, for a type the scene does not have.
WeightScript* SpawnWeightOfType(const std::vector<std::shared_ptr<engine::Template>>& types,
                                const std::vector<engine::Ref<engine::Transform>>& spawners,
                                int typeIndex);
// The type of a fixed level's entry: by template, else by the template's root name; -1 if none.
int WeightTypeIndex(const std::vector<std::shared_ptr<engine::Template>>& types,
                    const std::shared_ptr<engine::Template>& weightType);
// Fixes a weight in a container, in a free slot when `inSlot` and one is free (so it is seen);
// it can never be picked up.
void PlaceFixedWeight(WeightContainerScript& container, WeightScript& weight, bool inSlot);
// Weights waiting at one spawner lie in a small pile, the newest in front.
void ArrangeSpawnerPiles(const std::vector<engine::Ref<engine::Transform>>& spawners);
// Destroys every weight under the spawners.
void ClearSpawners(const std::vector<engine::Ref<engine::Transform>>& spawners);
// What a one-finger drag does with this frame's touches.
struct DragCallbacks {
    std::function<void(engine::Vector2 screen, int finger)> pickUp; // may start the drag
    std::function<void(engine::Vector2 screen)> move;
    std::function<void(engine::Vector2 screen)> drop;
    std::function<void()> cancel;
};
// The finger that picked a weight up owns the drag: other fingers are ignored until it lifts; a
// cancelled touch, or the finger vanishing (focus lost), cancels. New drags start only when
// `enabled`.
void RouteDragTouches(const bool& dragging, int dragFinger, bool enabled,
                      const DragCallbacks& callbacks);
// Puts a text of the screen canvas (whose units are screen pixels) where a world point shows.
void ShowLabelAt(engine::Text* label, const engine::Vector3& world);

} // namespace Pemlo::Balancing
