/*
 * Searches the running app's scenes by walking each root's tree with Visit, and gives empty
 * results when no app is running. The pointers returned own nothing, so they hold only until the
 * object or component is destroyed.
 */
#include "engine/core/ObjectQueries.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

std::vector<Component*> FindObjectsOfType(const std::function<bool(const Component&)>& match,
                                          bool includeInactive) {
    std::vector<Component*> result;
    App* app = App::Current();
    if (!app) {
        return result;
    }
    for (Scene* scene : app->Scenes().AllScenes()) {
        for (GameObject* root : scene->Roots()) {
            root->Visit([&](GameObject& object) {
                if (!includeInactive && !object.ActiveInHierarchy()) {
                    // Leaves the callback for this object only; the walk itself goes on.
                    return;
                }
                if (object.IsDestroyPending()) {
                    return;
                }
                for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                    Component* c = object.ComponentAt(i);
                    if (!c->IsDestroyPending() && match(*c)) {
                        result.push_back(c);
                    }
                }
            });
        }
    }
    return result;
}

GameObject* FindGameObject(std::string_view name) {
    App* app = App::Current();
    if (!app) {
        return nullptr;
    }
    GameObject* found = nullptr;
    for (Scene* scene : app->Scenes().AllScenes()) {
        for (GameObject* root : scene->Roots()) {
            root->Visit([&](GameObject& object) {
                // The callback cannot stop Visit, so the test on found keeps the first match from
                // being overwritten by a later one. The check after each root then ends the
                // search.
                if (!found && object.ActiveInHierarchy() && object.Name() == name) {
                    found = &object;
                }
            });
            if (found) {
                return found;
            }
        }
    }
    return nullptr;
}

// Goes by active state and tag alone, so an object queued for destruction is still returned until
// it is torn down, unlike in FindObjectsOfType.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> result;
    App* app = App::Current();
    if (!app) {
        return result;
    }
    for (Scene* scene : app->Scenes().AllScenes()) {
        for (GameObject* root : scene->Roots()) {
            root->Visit([&](GameObject& object) {
                if (object.ActiveInHierarchy() && object.CompareTag(tag)) {
                    result.push_back(&object);
                }
            });
        }
    }
    return result;
}

} // namespace engine
