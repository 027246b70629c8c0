#pragma once

#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"

namespace engine {

// Dynamic bodies are moved by forces and contacts; kinematic ones only by their velocity (walls
// do not stop them); static ones never move on their own.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
ENGINE_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static)

// Force: applied over the next step (newtons). Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };
ENGINE_ENUM(ForceMode2D, Force, Impulse)

// One point where two colliders touch, in world units. The normal points from the other collider
// towards the one receiving the callback.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    // Negative when the shapes overlap.
    float separation = 0.0f;
    // What the solver pushed with during the step (zero for pairs no dynamic body takes part in).
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
};

} // namespace engine
