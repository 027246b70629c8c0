#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>
#include <memory>

namespace Pemlo::AnimalMaze {

// The baby: faces the finger, leaves a dotted trail (dots at least m_distanceBetweenDots apart
// and never that near an older dot), and on reaching a segment exit is pushed into the next
// segment, which ends the drag.
class MazePlayerScript : public engine::Component {
    ENGINE_OBJECT(MazePlayerScript, engine::Component, "Pemlo::AnimalMaze::MazePlayerScript")
public:
    void OnCreated() override;
    void OnFrame() override;
    void OnFixedStep() override;

    void PlayerSpriteFaceClick();
    void DrawDotTrail();
    void FlipSprite();
    // A dot of the trail lies within m_distanceBetweenDots of the baby.
    bool CheckIfDotAlreadyPresent() const;

    bool isFacingRight() const { return m_isFacingRight; }

private:
    engine::SpriteRenderer* spriteRenderer();
    engine::Transform& root() const;

    engine::Ref<engine::Transform> m_parentTransform;
    engine::Ref<engine::Rigidbody2D> m_rigidbody;
    engine::Ref<engine::BoxCollider2D> m_parentCollider;
    engine::Ref<engine::Camera> m_mainCam;
    std::shared_ptr<engine::Template> m_dotTrailPrefab;
    // Bits of the dots' layer and of the segment exits' layer.
    std::int32_t m_dotTrailLayer = 1 << 22;
    std::int32_t m_triggerLayer = 1 << 21;
    // World units.
    float m_distanceBetweenDots = 2.0f;
    float m_flipOffsetX = 0.2f;
    // The picture faces left unflipped.
    bool m_isFacingRight = false;

    // Runtime state.
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Vector3 m_previousPlayerPos;

    ENGINE_FIELDS(m_parentTransform, m_rigidbody, m_parentCollider, m_mainCam, m_dotTrailPrefab,
                  m_dotTrailLayer, m_triggerLayer, m_distanceBetweenDots, m_flipOffsetX,
                  m_isFacingRight)
};

} // namespace Pemlo::AnimalMaze
