/*
 * Keeps its own running angle and writes it back every frame, so rotations set elsewhere are
 * overwritten.
 */
#include "framework/effects/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER(Rotate)

void Rotate::OnStarted() {
    engine::Component::OnStarted();
    angle = GetTransform().EulerAngles();
}

void Rotate::OnFrame() {
    engine::Component::OnFrame();
    angle.y += kDegreesPerSecond * engine::Time::DeltaTime();
    GetTransform().SetEulerAngles(angle);
}
