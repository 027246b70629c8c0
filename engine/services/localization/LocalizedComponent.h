#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of the components that show something in the current language: Apply runs when the
// component is enabled and after every language change while it is.
class LocalizedComponent : public Component {
    ENGINE_OBJECT(LocalizedComponent, Component, "engine::LocalizedComponent")
public:
    LocalizedComponent() = default;

    virtual void Apply() = 0;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    int m_listener = 0;
};

} // namespace engine
