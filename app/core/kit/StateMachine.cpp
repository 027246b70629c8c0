/*
 * Moves one borrowed state pointer: the old state's Exit runs before the pointer changes and the
 * new state's Enter after.
 */
#include "app/core/kit/StateMachine.h"

namespace Pemlo {

void StateMachine::ChangeState(IState* newState) {
    if (currentState) {
        currentState->Exit();
    }
    currentState = newState;
    if (currentState) {
        currentState->Enter();
    }
}

void StateMachine::UpdateState() {
    if (currentState) {
        currentState->Update();
    }
}

} // namespace Pemlo
