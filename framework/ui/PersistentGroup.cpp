#include "framework/ui/PersistentGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <memory>

namespace Kavri {

engine::Transform* CreatePersistentGroup(const std::string& name) {
    // Made straight in the persistent set: no scene of its own comes and goes.
    auto object = std::make_unique<engine::GameObject>(name);
    engine::Transform* transform = &object->GetTransform();
    engine::SceneManager::Get().PersistentScene().AddRoot(std::move(object));
    return transform;
}

} // namespace Kavri
