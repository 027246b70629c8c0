/*
 * Writes the app version into the object's text on each enabling and colours it by season.
 */
#include "app/core/startpage/VersionDisplay.h"

#include "app/core/startpage/StartPageHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"

namespace Pemlo {

ENGINE_REGISTER(VersionDisplay)

engine::Text* VersionDisplay::text() {
    // Tested on each call, so a lookup that found nothing is tried again at the next enabling.
    if (!m_text) {
        m_text = engine::Ref<engine::Text>(GetGameObject().GetComponent<engine::Text>());
    }
    return m_text.Get();
}

void VersionDisplay::OnEnabled() {
    ARectTransform::OnEnabled();
    engine::Text* label = text();
    if (!label) {
        engine::Log::ErrorF("[VersionDisplay] {} has no Text: add one to show the version",
                            GetGameObject().Name());
        return;
    }
    label->SetText("V" + engine::DeviceInfo::AppVersion());
    // Winter sets no colour at all; an unknown season turns white like the default world.
    if (StartPageHandler::SeasonalBG() != StartPageHandler::kWinter) {
        label->SetColor(engine::Color::White());
    }
}

} // namespace Pemlo
