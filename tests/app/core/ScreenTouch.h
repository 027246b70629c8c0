#pragma once

// Touches on UI elements at their place on screen, as a finger would land on them.

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

namespace Pemlo::test {

// The centre of a UI element on screen, through its canvas's event camera.
inline engine::Vector2 ScreenCentre(engine::GameObject& object) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform());
    EXPECT_NE(rect, nullptr) << object.Name();
    if (!rect) {
        return {};
    }
    engine::Canvas* canvas = nullptr;
    for (engine::Transform* at = &object.GetTransform(); at && !canvas; at = at->Parent()) {
        canvas = at->GetGameObject().GetComponent<engine::Canvas>();
    }
    const engine::Camera* camera = canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
    const engine::Rect bounds = engine::RectTransformUtility::ScreenBounds(*rect, camera);
    return {bounds.x + bounds.width / 2.0f, bounds.y + bounds.height / 2.0f};
}

// A finger's tap on the element, with the frames it takes to arrive.
inline void TapOn(engine::testing::Harness& harness, engine::GameObject& object) {
    engine::Input::InjectTap(0, ScreenCentre(object));
    harness.Step(3);
}

} // namespace Pemlo::test
