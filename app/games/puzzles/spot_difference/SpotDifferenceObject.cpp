/*
 * Keeps one spot's index, owner and found state, and switches its effect objects on when they are
 * assigned. The owner is held as a Ref, and owner() gives null when it is empty.
 */
#include "app/games/puzzles/spot_difference/SpotDifferenceObject.h"

#include "app/games/puzzles/spot_difference/VariantDifferencesManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace Pemlo::SpotTheDifference {

ENGINE_REGISTER(SpotDifferenceObject)

void SpotDifferenceObject::Init(int differenceIndex) {
    m_differenceIndex = differenceIndex;
}

void SpotDifferenceObject::SetOwner(VariantDifferencesManager* owner) {
    m_owner = engine::Ref<VariantDifferencesManager>(owner);
}

void SpotDifferenceObject::SetClicked() {
    alreadyClicked = true;
    if (m_starsClickGO) {
        m_starsClickGO->SetActive(true);
    }
}

void SpotDifferenceObject::ShowHighlightCircle() {
    if (m_highlightCircleGO) {
        m_highlightCircleGO->SetActive(true);
    }
    // The circle rings the hotspot: its box, a little larger.
    engine::Vector2 size = engine::Vector2::One();
    if (auto* box = GetComponent<engine::BoxCollider2D>()) {
        size = box->Size();
    }
    const engine::Vector3 scale = GetTransform().LocalScale();
    // A box of 2 by 1 at scale 0.5 gives 1.25 by 0.625. Without a box the size counts as 1 by 1
    // before scaling.
    m_highlightCircleWidth = size.x * scale.x * 1.25f;
    m_highlightCircleHeight = size.y * scale.y * 1.25f;
}

} // namespace Pemlo::SpotTheDifference
