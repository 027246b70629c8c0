#pragma once

#include "app/core/carousel/CarouselID.h"
#include "app/core/carousel/CarouselMiniGameUI.h"
#include "app/core/carousel/CarouselScrollHandler.h"
#include "app/core/carousel/PanelHandle.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/ModuleAnalytics.h"
#include "engine/testing/Harness.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace Pemlo::test {

inline CarouselScrollHandler* Carousel() {
    return CarouselScrollHandler::GetInstance();
}

inline CarouselMiniGameUI* Overlay() {
    return engine::FindObjectOfType<CarouselMiniGameUI>();
}

// The game of the centred panel; NONE without one.
inline EMiniGame Centred() {
    PanelHandle* panel = Carousel() ? Carousel()->GetCenteredPanel() : nullptr;
    auto* id = panel ? panel->GetGameObject().GetComponent<CarouselID>() : nullptr;
    return id ? id->miniGame() : EMiniGame::NONE;
}

// Finger 0 goes down on the centred panel (world y 0.4 in the scene), moves `dx` pixels in
// `steps` frames and lifts, or is cancelled when `end` says so.
inline void DragOnCentre(engine::testing::Harness& harness, float dx, int steps = 6,
                         engine::TouchPhase end = engine::TouchPhase::Ended) {
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint({0.0f, 0.4f, 0.0f});
    const engine::Vector2 from{at.x, at.y};
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, from);
    harness.Step();
    for (int i = 1; i <= steps; ++i) {
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0,
                                   {from.x + dx * static_cast<float>(i) / steps, from.y});
        harness.Step();
    }
    engine::Input::InjectTouch(end, 0, {from.x + dx, from.y});
    harness.Step();
}

// The "module_played" lines of the analytics file.
inline std::vector<nlohmann::json> PlayedEvents(engine::testing::Harness& harness) {
    std::vector<nlohmann::json> events;
    std::ifstream in(harness.DataFolder() / engine::ModuleAnalytics::kEventsFile);
    for (std::string line; std::getline(in, line);) {
        if (auto event = nlohmann::json::parse(line); event["event"] == "module_played") {
            events.push_back(event);
        }
    }
    return events;
}

} // namespace Pemlo::test
