/*
 * Filters what enters the trigger by layer and then by component, and hands each matching piece
 * the transform it is to be sucked towards.
 */
#include "app/games/physics/cleanup/VacuumSuckScript.h"

#include "app/games/physics/cleanup/TrashInteractableScript.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Pemlo::CleanUp {

ENGINE_REGISTER(VacuumSuckScript)

void VacuumSuckScript::OnTriggerEnter2D(engine::Collider2D& other) {
    Component::OnTriggerEnter2D(other);
    engine::GameObject& object = other.GetGameObject();
    // An object on layer 15 gives 1 << 15, the mask's default bit.
    if (((1u << static_cast<unsigned>(object.Layer())) &
         static_cast<std::uint32_t>(m_trashInteractableLayer)) == 0) {
        return;
    }
    if (auto* trash = object.GetComponent<TrashInteractableScript>()) {
        // With no head set in the scene, the zone's own transform is passed.
        trash->VacuumSuck(m_vacuumHeadTransform ? m_vacuumHeadTransform.Get() : &GetTransform());
    }
}

} // namespace Pemlo::CleanUp
