/*
 * Free functions for creating, placing and clearing weights, routing drag touches and positioning
 * labels. They keep no state of their own: callers pass in the type list, the spawners and the
 * drag state. Types and spawners are matched by index, so the two lists must keep the same order.
 */
#include "app/games/physics/balance_bridge/BalancingPieces.h"

#include "app/games/physics/balance_bridge/WeightContainerScript.h"
#include "app/games/physics/balance_bridge/WeightScript.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace Pemlo::Balancing {

WeightScript* SpawnWeightOfType(const std::vector<std::shared_ptr<engine::Template>>& types,
                                const std::vector<engine::Ref<engine::Transform>>& spawners,
                                int typeIndex) {
    const auto i = static_cast<std::size_t>(typeIndex);
    // The sign is tested as well as the size because the cast turns a negative index into a huge
    // one. The root is checked here since it is dereferenced below.
    if (typeIndex < 0 || i >= types.size() || !types[i] || !types[i]->Root()) {
        engine::Log::ErrorF("[BalanceBridge] no weight type {}: check the scene's type list",
                            typeIndex);
        return nullptr;
    }
    // A type without a spawner is still created, just with no parent.
    engine::Transform* spawner = i < spawners.size() ? spawners[i].Get() : nullptr;
    engine::GameObject* copy = engine::Instantiate(*types[i]->Root(), spawner);
    WeightScript* weight = copy ? copy->GetComponent<WeightScript>() : nullptr;
    if (weight) {
        weight->ReturnToPosition();
    }
    // Null also comes back, without a log entry, when the copy has no WeightScript.
    return weight;
}

int WeightTypeIndex(const std::vector<std::shared_ptr<engine::Template>>& types,
                    const std::shared_ptr<engine::Template>& weightType) {
    for (std::size_t i = 0; i < types.size(); ++i) {
        // The same pointer matches at once; otherwise two templates count as one type when their
        // root names are equal. The first match wins, so root names should be unique within the
        // list.
        if (types[i] == weightType ||
            (weightType && types[i] && weightType->Root() && types[i]->Root() &&
             weightType->Root()->Name() == types[i]->Root()->Name())) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PlaceFixedWeight(WeightContainerScript& container, WeightScript& weight, bool inSlot) {
    // A null slot is passed on to AddWeight, both when none was asked for and when none is free.
    engine::Collider2D* slot = inSlot ? container.FreeSlot() : nullptr;
    weight.SetWeightCollision(false);
    container.AddWeight(&weight, slot);
    // Zeroing comes after AddWeight, so it replaces any position that call may have set.
    weight.SetStartPosition(engine::Vector3::Zero());
    weight.GetTransform().SetLocalPosition(engine::Vector3::Zero());
}

void ArrangeSpawnerPiles(const std::vector<engine::Ref<engine::Transform>>& spawners) {
    for (const auto& spawner : spawners) {
        if (!spawner) {
            continue;
        }
        // Counts only children that stay, so a weight awaiting destruction leaves no gap: if the
        // second of three is pending, the third gets k = 1 and lies at (0.3, 0.1, -0.1).
        int k = 0;
        for (std::size_t i = 0; i < spawner->ChildCount(); ++i) {
            engine::Transform* child = spawner->GetChild(i);
            if (child->GetGameObject().IsDestroyPending()) {
                continue;
            }
            const float f = static_cast<float>(k++);
            child->SetLocalPosition({0.3f * f, 0.1f * f, -0.1f * f});
        }
    }
}

void ClearSpawners(const std::vector<engine::Ref<engine::Transform>>& spawners) {
    for (const auto& spawner : spawners) {
        if (!spawner) {
            continue;
        }
        for (std::size_t i = 0; i < spawner->ChildCount(); ++i) {
            engine::Destroy(&spawner->GetChild(i)->GetGameObject());
        }
    }
}

// `dragging` is a reference to the caller's own flag, so a change made inside a callback is seen
// here at once. pickUp must set it when it takes a weight.
void RouteDragTouches(const bool& dragging, int dragFinger, bool enabled,
                      const DragCallbacks& callbacks) {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (dragging) {
            if (touch.fingerId != dragFinger) {
                continue;
            }
            if (touch.phase == engine::TouchPhase::Ended) {
                callbacks.drop(touch.position);
            } else if (touch.phase == engine::TouchPhase::Canceled) {
                callbacks.cancel();
            } else {
                callbacks.move(touch.position);
            }
            // The owning finger has been handled; returning also stops another finger from
            // starting a drag in the same frame after a drop.
            return;
        }
        if (touch.phase == engine::TouchPhase::Began && enabled) {
            callbacks.pickUp(touch.position, touch.fingerId);
            // A touch that picked nothing up lets the next new touch try. After a successful
            // pick-up the loop must end, because dragFinger still holds the old value and the
            // cancel below would fire.
            if (dragging) {
                return;
            }
        }
    }
    // Reached during a drag only when no touch this frame carried the owning finger's id.
    if (dragging) {
        callbacks.cancel();
    }
}

void ShowLabelAt(engine::Text* label, const engine::Vector3& world) {
    engine::Camera* camera = engine::Camera::Main();
    if (!label || !camera) {
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // The label keeps its own z, since the projected depth has no use on the canvas.
    label->GetTransform().SetPosition({screen.x, screen.y, label->GetTransform().Position().z});
}

} // namespace Pemlo::Balancing
