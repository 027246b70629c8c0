/*
 * Polls unfinished operations: Step asks each one's step function and keeps those that answer
 * false, while released ones are dropped without being run or failed.
 */
#include "engine/content/OperationQueue.h"

#include "engine/core/Log.h"

#include <iterator>
#include <utility>

namespace engine {

void OperationQueue::Add(std::shared_ptr<ContentOperationBase> state, std::function<bool()> step) {
    m_pending.push_back(Pending{std::move(state), std::move(step)});
}

void OperationQueue::Step(const bool& stopped) {
    // Taken out first, so a callback that calls Add during the loop grows the emptied m_pending
    // and not the vector being walked.
    std::vector<Pending> current = std::exchange(m_pending, {});
    std::vector<Pending> kept;
    for (auto& operation : current) {
        if (operation.state->IsReleased()) {
            continue;
        }
        if (stopped) {
            operation.state->FailOperation("the content system was shut down");
            continue;
        }
        if (!operation.step()) {
            kept.push_back(std::move(operation));
        }
    }
    // Survivors go ahead of operations added during the loop, which preserves the starting order.
    kept.insert(kept.end(), std::make_move_iterator(m_pending.begin()),
                std::make_move_iterator(m_pending.end()));
    m_pending = std::move(kept);
}

void OperationQueue::FailAll(const std::string& reason) {
    // Operations added by callbacks while these fail land in the emptied m_pending.
    auto operations = std::exchange(m_pending, {});
    for (auto& operation : operations) {
        if (!operation.state->IsReleased()) {
            operation.state->FailOperation(reason);
        }
    }
}

void OperationQueue::LogFailure(const std::string& description, const std::string& error) {
    Log::ErrorF("Content: {} failed: {}", description, error);
}

} // namespace engine
