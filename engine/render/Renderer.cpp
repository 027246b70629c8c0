/*
 * Works out where a renderer falls in a camera's draw order and keeps the render module's list in
 * step with enabling. The member MakeSortKey passes its own transform, layer and order to the
 * static one, which gathers sorting groups up the parent chain. OnEnabled and OnDisabled add and
 * remove the renderer if a module is current.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingGroup.h"

#include <array>

namespace engine {

SortKey Renderer::MakeSortKey(const Camera& camera) const {
    return MakeSortKey(camera, GetTransform(), SortingLayerValue(), m_sortingOrder);
}

SortKey Renderer::MakeSortKey(const Camera& camera, const Transform& transform, int layerValue,
                              int order) {
    // Groups from the innermost outwards; the key wants them outermost first.
    std::array<const SortingGroup*, SortKey::kMaxLevels - 1> groups{};
    std::size_t count = 0;
    // Starts at the object itself, so a group beside the renderer counts too. Stopping at seven
    // groups leaves the eighth level free for the entry pushed last.
    for (const GameObject* object = &transform.GetGameObject(); object && count < groups.size();
         object = object->Parent()) {
        const SortingGroup* group = object->GetComponent<SortingGroup>();
        if (group && group->IsActiveAndEnabled()) {
            groups[count++] = group;
        }
    }
    SortKey key;
    // Testing before decrementing keeps the unsigned index from wrapping: a count of 2 visits 1,
    // then 0.
    for (std::size_t i = count; i-- > 0;) {
        const SortingGroup& group = *groups[i];
        key.Push({group.SortingLayerValue(), group.SortingOrder(),
                  camera.ViewDistance(group.GetTransform().Position())});
    }
    key.Push({layerValue, order, camera.ViewDistance(transform.Position())});
    return key;
}

void Renderer::OnEnabled() {
    Component::OnEnabled();
    if (RenderModule* module = RenderModule::Current()) {
        module->AddRenderer(*this);
    }
}

void Renderer::OnDisabled() {
    Component::OnDisabled();
    if (RenderModule* module = RenderModule::Current()) {
        module->RemoveRenderer(*this);
    }
}

} // namespace engine
