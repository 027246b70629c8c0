#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/runtime/SceneSingleton.h"

#include <string>

namespace Pemlo {

// The start page: starts its music and shows exactly one of the six seasonal worlds, the one
// the remote configuration's "seasonalBG" names (the default world for any other value).
class StartPageHandler : public Kavri::SceneSingleton<StartPageHandler> {
    ENGINE_OBJECT(StartPageHandler, Kavri::SceneSingleton<StartPageHandler>,
                  "Pemlo::StartPageHandler")
public:
    enum class EWorld { DEFAULT, WINTER, CNY, EASTER, EID, HALLOWEEN };
    static constexpr const char* kWinter = "winter";
    // Seconds of the start-page music's fade-in.
    static constexpr float kMusicFadeIn = 3.0f;

    StartPageHandler() = default;

    static EWorld WorldFor(const std::string& seasonalBG);
    // The remote value, "" before any answer.
    static std::string SeasonalBG();

    void OnCreated() override;

private:
    void ShowWorld(EWorld world);

    engine::Ref<engine::Transform> m_defaultGroupWorld;
    engine::Ref<engine::Transform> m_winterGroupWorld;
    engine::Ref<engine::Transform> m_cnyGroupWorld;
    engine::Ref<engine::Transform> m_easterGroupWorld;
    engine::Ref<engine::Transform> m_eidGroupWorld;
    engine::Ref<engine::Transform> m_halloweenGroupWorld;
    ENGINE_FIELDS(m_defaultGroupWorld, m_winterGroupWorld, m_cnyGroupWorld, m_easterGroupWorld,
                  m_eidGroupWorld, m_halloweenGroupWorld)
};

} // namespace Pemlo
