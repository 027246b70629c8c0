#pragma once

#include "app/core/kit/IState.h"

namespace Pemlo {

// The smallest state machine: the current state is not owned here (the game owns its states
// and keeps them alive while the machine may point at them).
class StateMachine {
public:
    // Exits the current state (if any), then enters `newState`. Null leaves the machine without
    // a state, which is what a game wants when it stops.
    void ChangeState(IState* newState);
    // Updates the current state, if any; games call it once per frame.
    void UpdateState();

    IState* currentState = nullptr;
};

} // namespace Pemlo
