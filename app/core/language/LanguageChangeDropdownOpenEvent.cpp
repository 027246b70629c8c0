/*
 * Shows the language list's up arrow while the list is open and the down arrow otherwise.
 * DropdownOpen, on the list itself, calls OpenEvent when the list starts and CloseEvent when it is
 * destroyed; these reach OnOpen and OnClose, which both go through ShowArrow.
 */
#include "app/core/language/LanguageChangeDropdownOpenEvent.h"

#include "app/core/language/DropdownOpen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"

namespace Pemlo {

ENGINE_REGISTER(ADropdownOpenEvent)
ENGINE_REGISTER(LanguageChangeDropdownOpenEvent)
ENGINE_REGISTER(DropdownOpen)

void LanguageChangeDropdownOpenEvent::OnCreated() {
    ADropdownOpenEvent::OnCreated();
    ShowArrow(false);
}

void LanguageChangeDropdownOpenEvent::OnOpen() {
    ShowArrow(true);
}

void LanguageChangeDropdownOpenEvent::OnClose() {
    ShowArrow(false);
}

// The two arrows get opposite states, and either reference may be empty without affecting the
// other.
void LanguageChangeDropdownOpenEvent::ShowArrow(bool up) {
    if (engine::Image* arrow = m_arrowUp.Get()) {
        arrow->GetGameObject().SetActive(up);
    }
    if (engine::Image* arrow = m_arrowDown.Get()) {
        arrow->GetGameObject().SetActive(!up);
    }
}

bool DropdownOpen::IsOpenList() const {
    return GetGameObject().Name() == engine::Dropdown::kListName;
}

void DropdownOpen::OnStarted() {
    engine::Component::OnStarted();
    if (IsOpenList()) {
        if (ADropdownOpenEvent* target = m_dropdownOpenEvent.Get()) {
            // Set only when a target was really told, so an opening without one is not followed by
            // a close.
            m_opened = true;
            target->OpenEvent();
        }
    }
}

void DropdownOpen::OnDestroyed() {
    // Only a list that told its opening tells its closing.
    if (m_opened) {
        if (ADropdownOpenEvent* target = m_dropdownOpenEvent.Get()) {
            target->CloseEvent();
        }
    }
    engine::Component::OnDestroyed();
}

} // namespace Pemlo
