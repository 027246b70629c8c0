#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ui/ARectTransform.h"

namespace Kavri {

// A button whose click runs PressCommand. Needs the UI button on its object (one is added
// when it is missing).
class AButton : public ARectTransform {
    ENGINE_OBJECT(AButton, ARectTransform, "Kavri::AButton")
public:
    AButton() = default;

    engine::Button* button();

    void OnCreated() override;
    void OnDestroyed() override;

protected:
    virtual void PressCommand() = 0;

private:
    engine::Ref<engine::Button> m_button;
    int m_clickListener = 0;
};

} // namespace Kavri
