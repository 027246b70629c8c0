/*
 * Answers what lies under a screen point or a tracked pointer, and registers EventSystem
 * components with the UiModule. RaycastAll gathers the hits of the enabled raycasters, gives each
 * a sort key and returns them top-most first; RaycastTop and IsScreenPointOverUI build on it. The
 * pointer queries cast nothing and read the raycast results the module's pointers already hold.
 * The state lives in the module, so without one the queries report nothing found.
 */
#include "engine/ui/EventSystem.h"

#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>

namespace engine {

ENGINE_REGISTER(EventSystem)

namespace {

// The order of RaycastAll as one lexicographic key, so sorting is well defined.
// Wide integers: negating an authored INT_MIN must not overflow.
struct RankedHit {
    std::int64_t overlay = 0;
    // Holds a canvas order for overlays and a camera depth otherwise. The two are never weighed
    // against each other, because the overlay rank is compared first.
    double priority = 0.0;
    std::int64_t renderOrder = 0;
    std::int64_t sortingLayer = 0;
    std::int64_t sortingOrder = 0;
    float distance = 0.0f;
    std::int64_t root = 0;
    std::int64_t depth = 0;
    std::int64_t raycaster = 0;
    std::int64_t index = 0;
    RaycastResult result;

    auto Key() const {
        // Larger first for the ranks, smaller first for distance and the tie-breakers.
        return std::make_tuple(-overlay, -priority, -renderOrder, -sortingLayer, -sortingOrder,
                               distance, root, -depth, raycaster, index);
    }
};

// NaN would break the ordering.
double Finite(double value) {
    return std::isfinite(value) ? value : 0.0;
}

bool IsUiHit(const RaycastResult& result) {
    return dynamic_cast<const GraphicRaycaster*>(result.module.Get()) != nullptr;
}

} // namespace

EventSystem* EventSystem::Current() {
    UiModule* module = UiModule::Current();
    return module ? module->CurrentEventSystem() : nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    results.clear();
    UiModule* module = UiModule::Current();
    if (!module) {
        return;
    }
    std::vector<RankedHit> ranked;
    std::map<const void*, int> roots;
    const std::vector<BaseRaycaster*> raycasters = module->Raycasters();
    // Refs are kept because a Raycast call may run code that destroys a later raycaster; that one
    // is then skipped at its turn.
    std::vector<Ref<BaseRaycaster>> alive(raycasters.begin(), raycasters.end());
    for (std::size_t r = 0; r < alive.size(); ++r) {
        BaseRaycaster* raycaster = alive[r].Get();
        if (!raycaster || !raycaster->IsActiveAndEnabled()) {
            continue;
        }
        std::vector<RaycastResult> hits;
        raycaster->Raycast(data, hits);
        if (hits.empty()) {
            continue;
        }
        const Camera* camera = raycaster->EventCamera();
        const int order = raycaster->SortOrderPriority();
        // INT_MIN from a raycaster without a camera means it is not an overlay; its hits then rank
        // with the camera hits at priority 0.
        const bool overlay = !camera && order != INT_MIN;
        // Roots are numbered in order of first appearance, and emplace keeps an existing number:
        // keys A, B, A give 0, 1, 0. This keeps hits of one root together before their depths are
        // compared, and the result does not depend on pointer values.
        const int root =
            roots.emplace(raycaster->RootKey(), static_cast<int>(roots.size())).first->second;
        for (RaycastResult& hit : hits) {
            RankedHit entry;
            entry.overlay = overlay ? 1 : 0;
            entry.priority =
                overlay ? static_cast<double>(order) : Finite(camera ? camera->Depth() : 0.0);
            entry.renderOrder = overlay ? raycaster->RenderOrderPriority() : 0;
            entry.sortingLayer = hit.sortingLayer;
            entry.sortingOrder = hit.sortingOrder;
            entry.distance = static_cast<float>(Finite(hit.distance));
            entry.root = root;
            entry.depth = hit.depth;
            entry.raycaster = static_cast<int>(r);
            entry.index = hit.index;
            // Moved last, after the fields above have been read from the hit.
            entry.result = std::move(hit);
            ranked.push_back(std::move(entry));
        }
    }
    // For example, an overlay of order 5 comes before one of order 0, and both come before a hit
    // seen by a camera of depth 10.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedHit& a, const RankedHit& b) { return a.Key() < b.Key(); });
    results.reserve(ranked.size());
    for (RankedHit& entry : ranked) {
        results.push_back(std::move(entry.result));
    }
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPoint) {
    PointerEventData data;
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    // A miss gives a default-constructed result, not an error.
    return results.empty() ? RaycastResult() : results.front();
}

const PointerEventData* EventSystem::FindPointer(int pointerId) {
    UiModule* module = UiModule::Current();
    return module ? module->Pointers().Find(pointerId) : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    UiModule* module = UiModule::Current();
    if (!module) {
        return false;
    }
    for (const auto& [id, data] : module->Pointers().Pointers()) {
        // kAnyPointer is -1000, apart from the hover pointer's id -1, so asking for the hovering
        // mouse does not match the other pointers.
        if ((pointerId == kAnyPointer || id == pointerId) && data.pointerCurrentRaycast.IsValid()) {
            return true;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    UiModule* module = UiModule::Current();
    if (!module) {
        return false;
    }
    for (const auto& [id, data] : module->Pointers().Pointers()) {
        // The recorded hit itself must come from a GraphicRaycaster; a pointer over another kind
        // of hit does not count.
        if ((pointerId == kAnyPointer || id == pointerId) && data.pointerCurrentRaycast.IsValid() &&
            IsUiHit(data.pointerCurrentRaycast)) {
            return true;
        }
    }
    return false;
}

bool EventSystem::IsScreenPointOverUI(Vector2 screenPoint) {
    PointerEventData data;
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    // The top-most hit alone decides, so UI lying behind something else gives false.
    return !results.empty() && IsUiHit(results.front());
}

void EventSystem::OnEnabled() {
    Component::OnEnabled();
    if (UiModule* module = UiModule::Current()) {
        module->AddEventSystem(*this);
    }
}

void EventSystem::OnCreated() {
    Component::OnCreated();
    if (UiModule* module = UiModule::Current()) {
        // Registered at creation as well as on enabling, so the module also knows of a system that
        // starts disabled. AddEventSystem can therefore be called repeatedly for the same system.
        module->AddEventSystem(*this);
    }
}

void EventSystem::OnDestroyed() {
    Component::OnDestroyed();
    if (UiModule* module = UiModule::Current()) {
        // Removal happens on destruction and not on disabling, since a disabled system must stay
        // known to hold back pointer events.
        module->RemoveEventSystem(*this);
    }
}

} // namespace engine
