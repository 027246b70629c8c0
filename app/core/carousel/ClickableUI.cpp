/*
 * Answers one question for the frame in which finger 0 lifts: it casts the touch position through
 * the main canvas's raycaster and looks for a tagged object among the hits. Without a touch, an
 * ending phase or a raycaster, the answer is false.
 */
#include "app/core/carousel/ClickableUI.h"

#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "framework/menus/MainCanvas.h"

#include <vector>

namespace Pemlo {

engine::GraphicRaycaster* ClickableUI::Raycaster() {
    if (!m_graphicRaycaster) {
        // Searched again on each call while no raycaster is held, so a canvas that appears later
        // is still picked up.
        if (auto* canvas = engine::FindObjectOfType<Kavri::MainCanvas>()) {
            m_graphicRaycaster = engine::Ref<engine::GraphicRaycaster>(
                canvas->GetGameObject().GetComponent<engine::GraphicRaycaster>());
        }
    }
    return m_graphicRaycaster.Get();
}

bool ClickableUI::IsPointerOverClickableUI() {
    if (engine::Input::TouchCount() < 1) {
        return false;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) {
        return false;
    }
    engine::GraphicRaycaster* raycaster = Raycaster();
    if (!raycaster) {
        return false;
    }
    engine::PointerEventData data;
    data.position = touch.position;
    std::vector<engine::RaycastResult> results;
    raycaster->Raycast(data, results);
    for (const auto& result : results) {
        // A tagged object counts at any place in the hit list, even behind untagged ones.
        if (result.gameObject && result.gameObject->CompareTag(_CLICKABLE_TAG)) {
            return true;
        }
    }
    return false;
}

} // namespace Pemlo
