#pragma once

#include "engine/core/Component.h"
#include "engine/core/Tintable.h"

namespace engine {

class GameObject;

// Alpha and interaction for a whole sub-tree of UI. Nested groups combine: alphas multiply,
// and interactable and blocks-raycasts hold only when every enabled group up the tree allows
// them, up to and including the first group that ignores its parents.
class CanvasGroup : public Component, public IFadable {
    ENGINE_OBJECT(CanvasGroup, Component, "engine::CanvasGroup")
public:
    CanvasGroup() = default;

    float Alpha() const override { return m_alpha; }
    void SetAlpha(float alpha) override;
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // The combined values of the groups at and above `object`.
    static float CombinedAlpha(const GameObject& object);
    static bool CombinedInteractable(const GameObject& object);
    static bool CombinedBlocksRaycasts(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;

    ENGINE_FIELDS(m_alpha, m_interactable, m_blocksRaycasts, m_ignoreParentGroups)
};

} // namespace engine
