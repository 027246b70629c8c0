#pragma once

#include "app/core/language/ADropdownOpenEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Pemlo {

// On a dropdown's list template: the open list (the copy named "Dropdown List") tells its event
// when it starts and when it goes; the template itself, under another name, tells nothing.
class DropdownOpen : public engine::Component {
    ENGINE_OBJECT(DropdownOpen, engine::Component, "Pemlo::DropdownOpen")
public:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    bool IsOpenList() const;

    engine::Ref<ADropdownOpenEvent> m_dropdownOpenEvent;
    ENGINE_FIELDS(m_dropdownOpenEvent)
    bool m_opened = false;
};

} // namespace Pemlo
