/*
 * Declares the owner of a scene's root objects, which the unique_ptr list keeps alive and in
 * order. The pointers that Root and Roots return are borrowed and end with the object.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects, in order.
class Scene {
public:
    Scene(std::string name, int handle, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    int Handle() const { return m_handle; }
    int BuildIndex() const { return m_buildIndex; }
    bool IsLoaded() const { return m_loaded; }
    bool IsPersistent() const { return m_persistent; }

    std::size_t RootCount() const { return m_roots.size(); }
    // Not range-checked: the index must be below RootCount().
    GameObject* Root(std::size_t index) const { return m_roots[index].get(); }
    std::vector<GameObject*> Roots() const;

    void AddRoot(std::unique_ptr<GameObject> object,
                 std::size_t index = static_cast<std::size_t>(-1));
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    std::size_t RootIndex(const GameObject& object) const;
    void MoveRoot(GameObject& object, std::size_t index);

private:
    // SceneManager sets m_loaded and m_persistent directly, as the class has no public setters for
    // them.
    friend class SceneManager;

    std::string m_name;
    int m_handle;
    // -1 for scenes without a place in the build list.
    int m_buildIndex;
    bool m_loaded = false;
    bool m_persistent = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

} // namespace engine
