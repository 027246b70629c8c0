#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteState.h"

namespace engine {

class Image;

enum class Transition { None, ColorTint, SpriteSwap };
ENGINE_ENUM(Transition, None, ColorTint, SpriteSwap)
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Base of the controls: it follows the pointer (inside, pressed) and shows its state on its
// target graphic (the graphic on its own object when none is set) by tinting it or by swapping
// the image's sprite. A control is interactable when its own flag is set and every canvas group
// above allows interaction.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    ENGINE_OBJECT(Selectable, Component, "engine::Selectable")
public:
    Selectable() = default;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition) { m_transition = transition; }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }
    // The target graphic when it is an image.
    Image* GetImage() const;
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    const SpriteState& GetSpriteState() const { return m_spriteState; }
    void SetSpriteState(const SpriteState& state) { m_spriteState = state; }

    SelectionState CurrentState() const;
    bool IsPointerInside() const { return m_pointerInside; }
    bool IsPointerDown() const { return m_pointerDown; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

protected:
    // Shows a state on the target graphic; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    void Refresh(bool instant);

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    Ref<Graphic> m_targetGraphic;
    ColorBlock m_colors;
    SpriteState m_spriteState;

    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasShownState = false;
    SelectionState m_shownState = SelectionState::Normal;
    Color m_fadeFrom = Color::White();
    Color m_fadeTo = Color::White();
    float m_fadeElapsed = 0.0f;
    float m_fadeDuration = 0.0f;

    ENGINE_FIELDS(m_interactable, m_transition, m_targetGraphic, m_colors, m_spriteState)
};

} // namespace engine
