#pragma once

#include "engine/core/Asset.h"

#include <memory>

namespace engine {

class GameObject;

// An object tree loaded from a template document, kept outside every scene; Instantiate copies it.
class Template : public Asset {
    ENGINE_OBJECT(Template, Asset, "engine::Template")
public:
    Template();
    ~Template() override;
    explicit Template(std::unique_ptr<GameObject> root);

    GameObject* Root() const { return m_root.get(); }

private:
    std::unique_ptr<GameObject> m_root;
};

} // namespace engine
