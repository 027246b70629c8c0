#pragma once

#include "engine/content/ContentSystem.h"
#include "engine/core/ContentRef.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Pemlo {

// A game's content loads, held as one: each load's handle is kept until ReleaseAll (or the
// destructor), what is still pending is counted, and a failure is logged with the game's name
// and counted instead of reaching the game as an empty asset. A completion never runs after
// ReleaseAll or destruction, so a game that leaves mid-load is never called back into.
//
// Loads issued in one go (one function, no frame in between) are counted before any of them can
// complete, so IsDone() turns true only once every one of them has.
class AssetLoads {
public:
    // `owner` names the game in log lines, e.g. "Memory".
    explicit AssetLoads(std::string owner);
    ~AssetLoads();
    AssetLoads(const AssetLoads&) = delete;
    AssetLoads& operator=(const AssetLoads&) = delete;

    // Loads an asset of type T; `onLoaded` gets it on the main thread once it has loaded.
    template <typename T>
    void Load(const engine::ContentRef& reference,
              std::function<void(std::shared_ptr<T>)> onLoaded = {});
    // Loads a file's bytes; `onLoaded` gets them once they are read.
    void LoadBytes(const engine::ContentRef& reference,
                   std::function<void(const engine::ContentBytes&)> onLoaded = {});

    int Pending() const { return m_state->pending; }
    int Failed() const { return m_state->failed; }
    int Issued() const { return m_state->issued; }
    // Every load issued so far has completed, loaded or failed.
    bool IsDone() const { return m_state->pending == 0; }
    // Runs `then` once, as soon as every load issued so far has completed (at once when none is
    // pending), after the last load's own completion. Dropped by ReleaseAll.
    void WhenDone(std::function<void()> then);
    // Lets go of every result; completions still to come are dropped.
    void ReleaseAll();

private:
    struct State {
        int issued = 0;
        int pending = 0;
        int failed = 0;
        std::function<void()> whenDone;
    };

    // Counts a load before it is requested, and answers the guard its completion checks.
    std::weak_ptr<State> Begin();
    // Keeps the load's operation; a load refused outright ends as failed at once.
    bool Keep(std::shared_ptr<engine::ContentOperationBase> operation,
              const std::weak_ptr<State>& guard, const std::string& address);
    // Ends a load's count: hands a loaded result on through `deliver`, logs a failure, then runs
    // the WhenDone action if it was the last. Nothing happens once the loads were released.
    static void Finish(const std::weak_ptr<State>& guard, const std::string& owner,
                       const std::string& address, bool loaded, const std::string& error,
                       const std::function<void()>& deliver = {});

    std::string m_owner;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::vector<std::shared_ptr<engine::ContentOperationBase>> m_operations;
};

template <typename T>
void AssetLoads::Load(const engine::ContentRef& reference,
                      std::function<void(std::shared_ptr<T>)> onLoaded) {
    std::weak_ptr<State> guard = Begin();
    auto handle = engine::ContentSystem::LoadAsset<T>(reference);
    if (!Keep(handle.State(), guard, reference.address)) {
        return;
    }
    handle.OnCompleted([guard, owner = m_owner, address = reference.address,
                        onLoaded = std::move(onLoaded)](const auto& done) {
        const bool loaded = done.Succeeded() && done.Result();
        const std::string error =
            done.Succeeded() && !loaded ? "it is not an asset of that kind" : done.Error();
        Finish(guard, owner, address, loaded, error, [&] {
            if (onLoaded) {
                onLoaded(done.Result());
            }
        });
    });
}

} // namespace Pemlo
