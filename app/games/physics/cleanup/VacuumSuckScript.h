#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Pemlo::CleanUp {

// The suction zone in front of the head: trash that enters it is pulled into the head.
class VacuumSuckScript : public engine::Component {
    ENGINE_OBJECT(VacuumSuckScript, engine::Component, "Pemlo::CleanUp::VacuumSuckScript")
public:
    VacuumSuckScript() = default;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // Bits of the trash pieces' layer.
    int m_trashInteractableLayer = 1 << 15;
    engine::Ref<engine::Transform> m_vacuumHeadTransform;

    ENGINE_FIELDS(m_trashInteractableLayer, m_vacuumHeadTransform)
};

} // namespace Pemlo::CleanUp
