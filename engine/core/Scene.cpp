/*
 * Owns the root objects of one scene and keeps their order. Objects enter through AddRoot, which
 * also updates their parent, scene and active state, and leave through DetachRoot, which hands
 * ownership to the caller.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int handle, int buildIndex)
    : m_name(std::move(name)), m_handle(handle), m_buildIndex(buildIndex) {}

Scene::~Scene() {
    // Last root first, mirroring creation.
    while (!m_roots.empty()) {
        m_roots.pop_back();
    }
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (const auto& root : m_roots) {
        roots.push_back(root.get());
    }
    return roots;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object, std::size_t index) {
    GameObject* raw = object.get();
    // Clamping makes any index past the end append, including the default of -1 cast to size_t.
    index = std::min(index, m_roots.size());
    m_roots.insert(m_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    raw->m_parent = nullptr;
    raw->SetSceneRecursive(this);
    raw->RefreshActive();
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(),
                           [&object](const auto& root) { return root.get() == &object; });
    if (it == m_roots.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_roots.erase(it);
    return owned;
}

// Answers 0 for an object that is not a root here, the same as for the first root.
std::size_t Scene::RootIndex(const GameObject& object) const {
    for (std::size_t i = 0; i < m_roots.size(); ++i) {
        if (m_roots[i].get() == &object) {
            return i;
        }
    }
    return 0;
}

// The index counts positions after the removal: with roots A, B, C, moving A to 1 gives B, A, C.
void Scene::MoveRoot(GameObject& object, std::size_t index) {
    auto owned = DetachRoot(object);
    if (!owned) {
        return;
    }
    index = std::min(index, m_roots.size());
    m_roots.insert(m_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

} // namespace engine
