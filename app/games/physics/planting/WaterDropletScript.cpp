/*
 * Moves a droplet vertically towards m_targetPosY at constant speed and destroys its object on
 * arrival.
 */
#include "app/games/physics/planting/WaterDropletScript.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Pemlo::PlantingGame {

ENGINE_REGISTER(WaterDropletScript)

void WaterDropletScript::OnFrame() {
    Component::OnFrame();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 p = transform.Position();
    const float dy = m_targetPosY - p.y;
    const float reach = m_dropSpeed * engine::Time::DeltaTime();
    // Prevents overshoot: at 3 units a second a 0.1 s frame reaches 0.3, so a drop 0.2 away is put
    // exactly on the target.
    if (std::abs(dy) <= reach) {
        transform.SetPosition({p.x, m_targetPosY, p.z});
        engine::Destroy(&GetGameObject());
        return;
    }
    transform.SetPosition({p.x, p.y + (dy > 0 ? reach : -reach), p.z});
}

} // namespace Pemlo::PlantingGame
