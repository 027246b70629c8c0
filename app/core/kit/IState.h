#pragma once

namespace engine {
class Transform;
}

namespace Pemlo {

// One state of a game's StateMachine.
class IState {
public:
    virtual ~IState() = default;

    virtual void Enter() = 0;
    virtual void Update() = 0;
    // The state's action on the object something was dragged onto.
    virtual void PerformAction(engine::Transform& target) = 0;
    virtual void Exit() = 0;
};

} // namespace Pemlo
