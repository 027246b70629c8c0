#pragma once

#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {

class Canvas;
class RectTransform;
class Texture;
class UiMesh;

// Base of everything a canvas draws: a coloured mesh inside the element's rectangle. While it is
// enabled on an active object below a canvas it is drawn in hierarchy order (later siblings
// on top) and, as a raycast target, can receive pointer events.
class Graphic : public Component, public ITintable {
    ENGINE_OBJECT(Graphic, Component, "engine::Graphic")
public:
    Graphic() = default;

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    // Null when the object has a plain transform (such a graphic draws nothing).
    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas at or above this object.
    Canvas* GetCanvas() const;

    // Adds the geometry in the rectangle's local space.
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    // Null draws untextured.
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
    // A hit inside the rectangle can still be refused (a point in local space).
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const {
        (void)localPoint;
        return true;
    }

    // Multipliers owned by controls, apart from the authored colour: the colour of a
    // selectable's transition, and the alpha a toggle gives its check mark.
    const Color& TransitionColor() const { return m_transitionColor; }
    void SetTransitionColor(const Color& color) { m_transitionColor = color; }
    float ControlAlpha() const { return m_controlAlpha; }
    void SetControlAlpha(float alpha) { m_controlAlpha = alpha; }
    // What the canvas multiplies the mesh by, with the alpha of the canvas groups above.
    Color DrawColor(float groupAlpha) const;

    Color TintColor() const override { return m_color; }
    void SetTintColor(const Color& color) override { m_color = color; }

protected:
    Color m_color = Color::White();
    bool m_raycastTarget = true;

private:
    Color m_transitionColor = Color::White();
    float m_controlAlpha = 1.0f;

    ENGINE_FIELDS(m_color, m_raycastTarget)
};

} // namespace engine
