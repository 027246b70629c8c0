#pragma once

#include "app/core/catalog/EMiniGame.h"
#include "engine/services/AnalyticsLog.h"
#include "framework/runtime/Singleton.h"

#include <chrono>
#include <string>

namespace Pemlo {

// The first analytics service: collection runs only with the stored consent.
class AnalyticsHandler : public Kavri::Singleton<AnalyticsHandler> {
public:
    void EnableDataCollection();
    void RecordCustomEvent(const std::string& eventName,
                           const engine::AnalyticsParameters& paramDict, bool flush = false);
    // A play-time measure of its own ("miniGamePlayed"); the app measures with the module
    // analytics handler instead.
    void SetIsInMiniGame(bool isIn, EMiniGame miniGame);
    void RecordMiniGamePlayed();

    bool isInMiniGame() const { return m_isInMiniGame; }
    EMiniGame currentPlayingMiniGame() const { return m_currentPlayingMiniGame; }

protected:
    void Initialize() override {}
    void UnInitialize() override {}

private:
    bool m_isInMiniGame = false;
    EMiniGame m_currentPlayingMiniGame = EMiniGame::NONE;
    std::chrono::steady_clock::time_point m_durationSpendInMinutes;
};

} // namespace Pemlo
