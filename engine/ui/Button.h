#pragma once

#include "engine/core/BoundCallList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that runs its call list (calls from data, then code listeners) when clicked while
// interactable.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_OBJECT(Button, Selectable, "engine::Button")
public:
    Button() = default;

    BoundCallList& OnClick() { return m_onClick; }
    // Clicks the button from code (ignored when it is not interactable or not active).
    void Press();

    void OnPointerClick(PointerEventData& data) override;

private:
    BoundCallList m_onClick;

    ENGINE_FIELDS(m_onClick)
    ENGINE_METHODS(Press)
};

} // namespace engine
