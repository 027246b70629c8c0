#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Pemlo::SpotTheDifference {

class VariantDifferencesManager;

// A difference's hotspot (with a 2D collider) on the variation, or its clone on the complete
// picture: its star burst when found, its circle when time runs out.
class SpotDifferenceObject : public engine::Component {
    ENGINE_OBJECT(SpotDifferenceObject, engine::Component,
                  "Pemlo::SpotTheDifference::SpotDifferenceObject")
public:
    SpotDifferenceObject() = default;

    void Init(int differenceIndex);
    int differenceIndex() const { return m_differenceIndex; }
    // Marks it found and bursts its stars.
    void SetClicked();
    // Shows its circle and records the circle's size (world units).
    void ShowHighlightCircle();
    float highlightCircleWidth() const { return m_highlightCircleWidth; }
    float highlightCircleHeight() const { return m_highlightCircleHeight; }

    VariantDifferencesManager* owner() const { return m_owner.Get(); }
    void SetOwner(VariantDifferencesManager* owner);

    bool alreadyClicked = false;

private:
    engine::Ref<engine::GameObject> m_starsClickGO;
    engine::Ref<engine::GameObject> m_highlightCircleGO;
    int m_differenceIndex = 0;

    // Runtime state.
    float m_highlightCircleWidth = 0.0f;
    float m_highlightCircleHeight = 0.0f;
    engine::Ref<VariantDifferencesManager> m_owner;

    ENGINE_FIELDS(m_starsClickGO, m_highlightCircleGO, m_differenceIndex)
};

} // namespace Pemlo::SpotTheDifference
