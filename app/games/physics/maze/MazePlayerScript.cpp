/*
 * Handles the baby's looks each frame and its passage between segments each physics step.
 * Positions are taken from root(), so facing, trail and push agree on where the baby is. The
 * pointer comes from the click manager, and the game manager says when the round is over. Reaching
 * an exit hands the body to that MazeMoveCamera, which carries out the push.
 */
#include "app/games/physics/maze/MazePlayerScript.h"

#include "app/games/physics/maze/AnimalMazeClickManager.h"
#include "app/games/physics/maze/AnimalMazeManager.h"
#include "app/games/physics/maze/MazeMoveCamera.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(MazePlayerScript)

void MazePlayerScript::OnCreated() {
    Component::OnCreated();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    // The trail measures from the starting place, so the first dot needs a full dot distance of
    // travel.
    m_previousPlayerPos = root().Position();
}

// The parent's transform stands for the baby when assigned, otherwise this object's own.
engine::Transform& MazePlayerScript::root() const {
    return m_parentTransform ? *m_parentTransform : GetTransform();
}

engine::SpriteRenderer* MazePlayerScript::spriteRenderer() {
    // Looked up on first use and kept; a failed search is tried again on the next call.
    if (!m_spriteRenderer) {
        m_spriteRenderer = engine::Ref<engine::SpriteRenderer>(
            GetGameObject().GetComponentInChildren<engine::SpriteRenderer>());
    }
    return m_spriteRenderer.Get();
}

void MazePlayerScript::OnFrame() {
    Component::OnFrame();
    const AnimalMazeManager* manager = AnimalMazeManager::Find();
    if (manager && manager->isGameOver()) {
        return;
    }
    PlayerSpriteFaceClick();
    DrawDotTrail();
}

void MazePlayerScript::PlayerSpriteFaceClick() {
    const AnimalMazeClickManager* clicks = AnimalMazeClickManager::Find();
    if (!clicks || !clicks->HasPointer()) {
        return;
    }
    const float x = clicks->PointerWorld().x;
    const float rootX = root().Position().x;
    if (rootX < x + m_flipOffsetX && !m_isFacingRight) {
        FlipSprite();
    } else if (x < rootX - m_flipOffsetX && m_isFacingRight) {
        FlipSprite();
    }
}

// Toggles rather than sets a side, so callers test m_isFacingRight first.
void MazePlayerScript::FlipSprite() {
    m_isFacingRight = !m_isFacingRight;
    if (engine::SpriteRenderer* renderer = spriteRenderer()) {
        renderer->SetFlipX(m_isFacingRight);
    }
}

bool MazePlayerScript::CheckIfDotAlreadyPresent() const {
    const engine::Vector3 at = root().Position();
    return engine::Physics2D::OverlapCircle(
               {at.x, at.y}, m_distanceBetweenDots,
               engine::LayerMask{static_cast<std::uint32_t>(m_dotTrailLayer)}) != nullptr;
}

void MazePlayerScript::DrawDotTrail() {
    const engine::Vector3 at = root().Position();
    const float dx = at.x - m_previousPlayerPos.x, dy = at.y - m_previousPlayerPos.y,
                dz = at.z - m_previousPlayerPos.z;
    // Squares are compared to avoid a root: with a spacing of 2 the baby must have moved at least
    // 4 in squared distance. This cheap test comes first, so the physics query is not made on
    // frames with too little movement.
    if (dx * dx + dy * dy + dz * dz < m_distanceBetweenDots * m_distanceBetweenDots ||
        CheckIfDotAlreadyPresent() || !m_dotTrailPrefab || !m_dotTrailPrefab->Root()) {
        return;
    }
    const AnimalMazeManager* manager = AnimalMazeManager::Find();
    engine::Instantiate(*m_dotTrailPrefab->Root(),
                        manager ? manager->dotTrailParentTransform() : nullptr, at,
                        engine::Quaternion::Identity());
    // Moved on only when a dot is placed. If an older dot blocked this spot, the distance already
    // covered still counts and the next frame tries again.
    m_previousPlayerPos = at;
}

void MazePlayerScript::OnFixedStep() {
    Component::OnFixedStep();
    if (!m_parentCollider || !m_rigidbody) {
        return;
    }
    // Looks for an exit in an unrotated 1 by 1 box around the collider's centre, whatever the
    // collider's own size.
    const engine::Vector2 c = m_parentCollider->Bounds().Center();
    engine::Collider2D* found = engine::Physics2D::OverlapBox(
        c, {1.0f, 1.0f}, 0.0f, engine::LayerMask{static_cast<std::uint32_t>(m_triggerLayer)});
    if (!found) {
        return;
    }
    // Other objects on the trigger layer are ignored if they lack a MazeMoveCamera.
    if (auto* exit = found->GetGameObject().GetComponent<MazeMoveCamera>()) {
        exit->MovePlayerToNextSegment(*m_rigidbody, root().Position());
        // The drag is dropped so that the finger doesn't keep steering the baby while the exit
        // pushes it.
        if (AnimalMazeClickManager* clicks = AnimalMazeClickManager::Find()) {
            clicks->DeselectPlayerTarget();
        }
    }
}

} // namespace Pemlo::AnimalMaze
