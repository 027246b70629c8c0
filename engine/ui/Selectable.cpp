/*
 * Turns pointer events and the interactable checks into one of four states and puts that state on
 * a graphic. The pointer handlers record flags and call Refresh, which works the state out again
 * and passes it to DoStateTransition when it differs from the one shown. A tint fade is only
 * started there; OnFrame carries it on, and also calls Refresh to catch changes that no event
 * reports.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(Selectable)

namespace {

template <typename T>
T ForState(SelectionState state, const T& normal, const T& highlighted, const T& pressed,
           const T& disabled) {
    switch (state) {
    case SelectionState::Highlighted:
        return highlighted;
    case SelectionState::Pressed:
        return pressed;
    case SelectionState::Disabled:
        return disabled;
    case SelectionState::Normal:
        break;
    }
    return normal;
}

} // namespace

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    Refresh(false);
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::CombinedInteractable(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* target = m_targetGraphic.Get()) {
        return target;
    }
    return GetComponent<Graphic>();
}

Image* Selectable::GetImage() const {
    return dynamic_cast<Image*>(TargetGraphic());
}

// The order of the tests sets the priority: disabled beats pressed, and pressed beats highlighted.
// A control held down stays Pressed when the pointer slides off it, since leaving clears only the
// inside flag.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_pointerDown) {
        return SelectionState::Pressed;
    }
    return m_pointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press is ignored while the control is not interactable, but a release is taken regardless,
    // so a press still ends if interaction is switched off midway.
    if (!IsInteractable()) {
        return;
    }
    m_pointerDown = true;
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    Refresh(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    Refresh(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    Refresh(false);
}

void Selectable::OnEnabled() {
    Component::OnEnabled();
    m_hasShownState = false;
    Refresh(true);
}

void Selectable::OnDisabled() {
    Component::OnDisabled();
    // Without this, a control disabled in mid-press would come back as Pressed when enabled again.
    m_pointerDown = false;
    m_pointerInside = false;
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetTransitionColor(Color::White());
    }
    if (Image* image = GetImage(); image && m_transition == Transition::SpriteSwap) {
        image->SetOverrideSprite(nullptr);
    }
}

void Selectable::OnFrame() {
    Component::OnFrame();
    // Canvas groups and the interactable flag change without telling the control.
    Refresh(false);
    // Elapsed below duration means a fade is running; both are zero when there is none. Unscaled
    // time keeps fades going while the game's time scale is zero.
    if (m_fadeElapsed < m_fadeDuration) {
        m_fadeElapsed += Time::UnscaledDeltaTime();
        if (Graphic* graphic = TargetGraphic()) {
            const float t = m_fadeDuration > 0.0f ? m_fadeElapsed / m_fadeDuration : 1.0f;
            graphic->SetTransitionColor(Color::Lerp(m_fadeFrom, m_fadeTo, t));
        }
    }
}

void Selectable::Refresh(bool instant) {
    const SelectionState state = CurrentState();
    // OnFrame calls this every frame, so an unchanged state must stop here; otherwise the fade
    // would start anew each frame and never finish.
    if (m_hasShownState && state == m_shownState && !instant) {
        return;
    }
    m_hasShownState = true;
    m_shownState = state;
    DoStateTransition(state, instant || !IsActiveAndEnabled());
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = TargetGraphic();
    if (m_transition == Transition::ColorTint && graphic) {
        const float multiplier = std::isfinite(m_colors.colorMultiplier)
                                     ? Mathf::Clamp(m_colors.colorMultiplier, 0.0f, 5.0f)
                                     : 1.0f;
        const Color target = ForState(state, m_colors.normalColor, m_colors.highlightedColor,
                                      m_colors.pressedColor, m_colors.disabledColor) *
                             multiplier;
        const float duration = std::isfinite(m_colors.fadeDuration) ? m_colors.fadeDuration : 0.0f;
        if (instant || duration <= 0.0f) {
            graphic->SetTransitionColor(target);
            m_fadeElapsed = m_fadeDuration = 0.0f;
        } else {
            // Starting from the colour on show, not from the old state's colour, lets a fade
            // interrupted halfway turn to its new target without a jump.
            m_fadeFrom = graphic->TransitionColor();
            m_fadeTo = target;
            m_fadeElapsed = 0.0f;
            m_fadeDuration = duration;
        }
    } else if (m_transition == Transition::SpriteSwap) {
        if (Image* image = GetImage()) {
            // Normal passes an empty pointer, which takes the override away. That temporary lives
            // until the end of the whole statement, so the reference ForState returns stays valid
            // during the call.
            image->SetOverrideSprite(
                ForState(state, std::shared_ptr<Sprite>(), m_spriteState.highlightedSprite,
                         m_spriteState.pressedSprite, m_spriteState.disabledSprite));
        }
    }
}

} // namespace engine
