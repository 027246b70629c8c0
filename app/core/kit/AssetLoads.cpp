/*
 * Counts a group of content loads in a shared State that completions reach only through a weak
 * guard. A load goes through Begin, the request, Keep and OnCompleted; Finish takes it off the
 * count whether it loaded, failed or was refused.
 */
#include "app/core/kit/AssetLoads.h"

#include "engine/core/Log.h"

namespace Pemlo {

AssetLoads::AssetLoads(std::string owner) : m_owner(std::move(owner)) {}

AssetLoads::~AssetLoads() {
    ReleaseAll();
}

std::weak_ptr<AssetLoads::State> AssetLoads::Begin() {
    ++m_state->issued;
    ++m_state->pending;
    return m_state;
}

bool AssetLoads::Keep(std::shared_ptr<engine::ContentOperationBase> operation,
                      const std::weak_ptr<State>& guard, const std::string& address) {
    if (!operation || operation->IsReleased()) {
        Finish(guard, m_owner, address, false, "the content system took no load");
        return false;
    }
    m_operations.push_back(std::move(operation));
    return true;
}

void AssetLoads::Finish(const std::weak_ptr<State>& guard, const std::string& owner,
                        const std::string& address, bool loaded, const std::string& error,
                        const std::function<void()>& deliver) {
    // The lock keeps the state alive through the delivery even if that calls ReleaseAll, which
    // clears whenDone, so the countdown below then runs no action.
    const std::shared_ptr<State> state = guard.lock();
    if (!state) {
        return;
    }
    if (loaded) {
        if (deliver) {
            deliver();
        }
    } else {
        ++state->failed;
        engine::Log::ErrorF("[{}] '{}' did not load: {}", owner, address, error);
    }
    // Counted down after the delivery, so a WhenDone action sees every result in place.
    if (--state->pending == 0 && state->whenDone) {
        // Emptied before the call, so the action can register another WhenDone without losing it.
        // With two loads, one failing, pending goes 2, 1, 0, failed ends at 1 and the action still
        // runs.
        std::function<void()> then = std::move(state->whenDone);
        state->whenDone = nullptr;
        then();
    }
}

void AssetLoads::WhenDone(std::function<void()> then) {
    if (IsDone()) {
        then();
        return;
    }
    // There is one slot: a second WhenDone while loads are pending replaces the first action.
    m_state->whenDone = std::move(then);
}

void AssetLoads::LoadBytes(const engine::ContentRef& reference,
                           std::function<void(const engine::ContentBytes&)> onLoaded) {
    std::weak_ptr<State> guard = Begin();
    auto handle = engine::ContentSystem::LoadBytes(reference);
    if (!Keep(handle.State(), guard, reference.address)) {
        return;
    }
    handle.OnCompleted([guard, owner = m_owner, address = reference.address,
                        onLoaded = std::move(onLoaded)](const auto& done) {
        const bool loaded = done.Succeeded() && done.Result();
        Finish(guard, owner, address, loaded, done.Error(), [&] {
            if (onLoaded) {
                onLoaded(done.Result());
            }
        });
    });
}

void AssetLoads::ReleaseAll() {
    // A fresh state: the old one's guards turn stale, so late completions are dropped, and
    // loads issued after this are counted anew.
    m_state->whenDone = nullptr;
    // Swapped before the releases below, so a completion set off by Release would already find its
    // guard stale.
    m_state = std::make_shared<State>();
    for (const auto& operation : m_operations) {
        operation->Release();
    }
    m_operations.clear();
}

} // namespace Pemlo
