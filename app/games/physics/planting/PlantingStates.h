#pragma once

#include "app/core/kit/IState.h"
#include "engine/core/Layers.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace Pemlo::PlantingGame {

class PlantingGameManager;
class PlantingClickManager;

// What a release does in each part of the game: bags onto the zone, the hose over it, fruit onto a
// character. The manager owns the three and switches between them.
class PlantingStateBase : public IState {
public:
    explicit PlantingStateBase(PlantingGameManager* manager) : m_gameManager(manager) {}
    void Update() override {}
    void Exit() override {}

protected:
    // Takes the camera and the layer of the click manager's ray for this state.
    void TakeRay(bool characters);
    // The collider under the pointer on this state's layer, or null.
    engine::GameObject* HitUnderPointer() const;

    PlantingGameManager* m_gameManager;
    engine::LayerMask m_raycastLayer;
    engine::Camera* m_mainCam = nullptr;
};

class PlantingState : public PlantingStateBase {
public:
    using PlantingStateBase::PlantingStateBase;
    void Enter() override;
    void PerformAction(engine::Transform& target) override;
};

class WateringState : public PlantingStateBase {
public:
    using PlantingStateBase::PlantingStateBase;
    void Enter() override;
    void PerformAction(engine::Transform& target) override;
};

class FeedingState : public PlantingStateBase {
public:
    using PlantingStateBase::PlantingStateBase;
    void Enter() override;
    void PerformAction(engine::Transform& target) override;

private:
    PlantingClickManager* m_clickManager = nullptr;
};

} // namespace Pemlo::PlantingGame
