#pragma once

#include "engine/content/ContentHandle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The content system's operations waiting to complete, stepped once per Update in the order
// they were started.
class OperationQueue {
public:
    // `step` answers true once it has completed `state`.
    void Add(std::shared_ptr<ContentOperationBase> state, std::function<bool()> step);
    // Steps each waiting operation once; operations started meanwhile (by callbacks) wait for
    // the next call. Once `stopped` holds (a callback shut the system down) the rest fail.
    void Step(const bool& stopped);
    void FailAll(const std::string& reason);

    // Fails an operation with one error line naming it.
    template <typename T>
    static void FailLogged(ContentOperation<T>& state, const std::string& error) {
        LogFailure(state.Description(), error);
        state.Fail(error);
    }

private:
    static void LogFailure(const std::string& description, const std::string& error);

    struct Pending {
        std::shared_ptr<ContentOperationBase> state;
        std::function<bool()> step;
    };
    std::vector<Pending> m_pending;
};

} // namespace engine
