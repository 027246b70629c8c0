#pragma once

#include "engine/core/Routine.h"
#include "engine/services/RemoteConfig.h"
#include "framework/runtime/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace Pemlo {

// The remote configuration: the app version the store requires, whether the update is forced,
// and the start page's seasonal world. Init answers its callback exactly once per call, with
// whether the installed version may run.
class RemoteConfigHandler : public Kavri::Singleton<RemoteConfigHandler> {
public:
    void Init(std::function<void(bool)> onCompleteCanProceed);
    bool ForceUpdate() const { return m_forceUpdate; }
    // "" until a remote answer brought one.
    const std::string& GetSeasonalBG() const { return m_seasonalBG; }
    const std::string& requiredVersion() const { return m_version; }

    // Part by part; equal parts leave it to the count ("1.2" is below "1.2.0").
    static bool CheckVersion(const std::vector<int>& currentVersion,
                             const std::vector<int>& requiredVersion);
    // "1.2.0" -> {1, 2, 0}; nothing when empty or when a part is not a whole number in range.
    static std::optional<std::vector<int>> ParseVersion(const std::string& version);

protected:
    void Initialize() override {}
    void UnInitialize() override;

private:
    engine::Routine InitCO(std::function<void(bool)> onCompleteCanProceed);
    void ApplyRemoteSettings(engine::ConfigOrigin origin);
    bool CanProceed() const;

    std::string m_version = "1.0.0";
    bool m_forceUpdate = false;
    std::string m_seasonalBG;
    // A remote answer has been applied and not yet used by the start-up step.
    bool m_hasFetched = false;
    // Any answer came, remote or not.
    bool m_fetchAnswered = false;
    bool m_signInDone = false;
};

} // namespace Pemlo
