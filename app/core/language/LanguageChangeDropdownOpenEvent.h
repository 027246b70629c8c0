#pragma once

#include "app/core/language/ADropdownOpenEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Pemlo {

// Turns the language list's arrow up while the list is open.
class LanguageChangeDropdownOpenEvent : public ADropdownOpenEvent {
    ENGINE_OBJECT(LanguageChangeDropdownOpenEvent, ADropdownOpenEvent,
                  "Pemlo::LanguageChangeDropdownOpenEvent")
public:
    void OnCreated() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Ref<engine::Image> m_arrowUp;
    engine::Ref<engine::Image> m_arrowDown;
    ENGINE_FIELDS(m_arrowUp, m_arrowDown)

    void ShowArrow(bool up);
};

} // namespace Pemlo
