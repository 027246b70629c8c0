#include "app/core/startpage/ButtonAnnouncement.h"

#include "app/core/language/Event_OnLanguageChanged.h"
#include "app/core/startpage/AnnouncementMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/events/EventManager.h"
#include "framework/scenes/SceneManager.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonAnnouncement)

void ButtonAnnouncement::OnCreated() {
    AButton::OnCreated();
    // A single load names its scene active only after creating the scene's objects; until then
    // the scene being created is the one that will be.
    engine::Scene* active = Kavri::SceneManager::GetActiveScene();
    if (!active) {
        active = GetGameObject().GetScene();
    }
    GetGameObject().SetActive(active && active->Name() == kStartPageScene);
}

void ButtonAnnouncement::OnEnabled() {
    AButton::OnEnabled();
    Kavri::EventManager::AddListener(this, &ButtonAnnouncement::OnLanguageChanged);
}

void ButtonAnnouncement::OnDisabled() {
    Kavri::EventManager::RemoveListener(this, &ButtonAnnouncement::OnLanguageChanged);
    AButton::OnDisabled();
}

void ButtonAnnouncement::PressCommand() {
    AnnouncementMenu::Show();
}

void ButtonAnnouncement::OnLanguageChanged(const Event_OnLanguageChanged&) {
    // The menu reads the language each time it is built; the button itself shows no text.
}

} // namespace Pemlo
