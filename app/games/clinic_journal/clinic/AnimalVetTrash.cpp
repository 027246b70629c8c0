/*
 * Shows and hides the bin through its animator, collider and sprite. The collider switches at once
 * with either call, without waiting for the animation. When no animator is set, the sprite alone
 * makes the change visible.
 */
#include "app/games/clinic_journal/clinic/AnimalVetTrash.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetTrash)

void AnimalVetTrash::OnCreated() {
    Component::OnCreated();
    m_spriteRenderer =
        engine::Ref<engine::SpriteRenderer>(GetGameObject().GetComponent<engine::SpriteRenderer>());
    m_collider =
        engine::Ref<engine::Collider2D>(GetGameObject().GetComponent<engine::Collider2D>());
}

void AnimalVetTrash::SetTriggers(const char* on) {
    if (!m_animator) {
        return;
    }
    // Both triggers are cleared first, so a Show that has not played yet cannot linger behind the
    // Hide that follows it.
    m_animator->ResetTrigger("Show");
    m_animator->ResetTrigger("Hide");
    m_animator->SetTrigger(on);
}

void AnimalVetTrash::ShowTrash() {
    m_shown = true;
    SetTriggers("Show");
    if (m_collider) {
        m_collider->SetEnabled(true);
    }
    if (m_spriteRenderer) {
        m_spriteRenderer->SetEnabled(true);
    }
}

void AnimalVetTrash::HideTrash() {
    m_shown = false;
    SetTriggers("Hide");
    if (m_collider) {
        m_collider->SetEnabled(false);
    }
    // With an animator the sprite stays enabled, because switching it off here would cut off the
    // hide animation.
    if (!m_animator && m_spriteRenderer) {
        m_spriteRenderer->SetEnabled(false);
    }
}

void AnimalVetTrash::ClearTrash() {
    for (std::size_t i = 0; i < GetTransform().ChildCount(); ++i) {
        engine::Destroy(&GetTransform().GetChild(i)->GetGameObject());
    }
}

} // namespace Pemlo::AnimalVet
