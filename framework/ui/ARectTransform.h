#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace Kavri {

// Base of the framework's and the app's UI components. The lifecycle hooks are the engine's
// own (OnCreated, OnStarted, OnEnabled, ...); overrides call the base first.
class ARectTransform : public engine::Component {
    ENGINE_OBJECT(ARectTransform, engine::Component, "Kavri::ARectTransform")
public:
    ARectTransform() = default;

    // The component's transform as a rectangle transform; null when it is a plain transform.
    engine::RectTransform* rectTransform();

private:
    engine::Ref<engine::RectTransform> m_rectTransform;
    bool m_rectTransformLooked = false;
};

} // namespace Kavri
