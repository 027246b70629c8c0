#pragma once

#include "app/core/catalog/AssetLabelReference.h"
#include "app/core/content/ActiveDownload.h"
#include "app/core/content/SAssetLabelRef.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/Routine.h"
#include "framework/runtime/Singleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pemlo {

class EventContent_OnAssetDownload;
class Event_DownloadNoWifiIndicator;
class SO_MiniGameData;

// The app's single owner of pack state: the label table (what is left to download per label at
// the last check), the first-start download, the running downloads with their progress, and the
// save record's pack facts. Sizes that cannot be asked are "unknown" (std::nullopt) and never
// count as downloaded; a download raises success only when its pack is complete afterwards.
class ContentHandler : public Kavri::Singleton<ContentHandler> {
public:
    using SizeCallback = std::function<void(std::optional<std::int64_t>)>;

    static void InitBeforeSceneLoad();

    // Starts the content system and the asset check; `actionCallback` runs once the master list
    // has been written (also when the content system does not start).
    void InitContent(std::function<void()> actionCallback);
    void AllAssetCheck(std::function<void()> actionCallback);
    // Bytes still to download for the label; nothing when that cannot be told.
    void GetDownloadSize(const AssetLabelReference& label, SizeCallback callback);
    std::shared_ptr<ActiveDownload> GetActiveDownload(const std::string& label) const;
    const std::map<std::string, SAssetLabelRef>& AssetLabelReferenceDict() const {
        return m_assetLabelReferenceDict;
    }
    void AddToDictionary(const std::string& label, const SAssetLabelRef& assetLabelRef);
    void UpdateDictionaryAt(const std::string& label, const SAssetLabelRef& assetLabelRef);
    void RemoveFromDictionary(const std::string& label);

    // The first-start download; `actionCallback` runs when it ends, in every outcome.
    engine::Routine DownloadIncludedGamesCO(std::function<void()> actionCallback);
    // Starts a running download; nothing (null) when the label already runs.
    std::shared_ptr<ActiveDownload> DownloadDependenciesAsync(const AssetLabelReference& label,
                                                              bool bypassWifiDl = false,
                                                              bool autoReleaseHandle = true);
    // Removes the label's packs from the cache; refused while the label downloads.
    bool ClearDependencyCacheAsync(const AssetLabelReference& label);
    const std::vector<std::shared_ptr<ActiveDownload>>& activeDownloadingList() const {
        return m_activeDownloadingList;
    }

    // The video playlist's re-check after a download; until the playlist is there it answers at
    // once.
    static void SetVideoRecheck(std::function<void(std::function<void()>)> recheck);

protected:
    void Initialize() override;
    void UnInitialize() override;

private:
    friend class ActiveDownload;
    struct SizeAnswer {
        bool done = false;
        std::optional<std::int64_t> bytes;
    };

    const SO_MiniGameData* miniGameData();
    engine::Routine InitContentCO(std::function<void()> actionCallback);
    engine::Routine StartAssetCheckCO(std::function<void()> actionCallback);
    void UpdateMasterListDict(std::function<void()> actionCallback);
    engine::Routine GetDownloadSizeCO(AssetLabelReference label, SizeCallback callback);
    // The size query as a nested routine: the answer lands in `answer`.
    engine::Routine QuerySize(std::string label, std::shared_ptr<SizeAnswer> answer);
    engine::Routine DownloadDependenciesAsyncCO(std::function<void(bool)> completion,
                                                std::function<void(float)> progress,
                                                AssetLabelReference label, bool bypassWifiDl,
                                                bool autoReleaseHandle);
    // Asks whether to go on over carrier data; every waiter gets the next answer.
    engine::Routine AskOnMobileData(std::shared_ptr<bool> continueDl);
    bool MustAskOnMobileData(bool bypassWifiDl) const;
    void AddToActiveDownloadingList(const std::shared_ptr<ActiveDownload>& download);
    void RemoveFromActiveDownloadingList(const std::string& label);
    void OnContentDownloadChanged(const EventContent_OnAssetDownload& evt);
    void OnDownloadNoWifiIndicator(const Event_DownloadNoWifiIndicator& evt);
    // The offline set of games follows a known size; an unknown one takes the game out.
    void ApplyOfflineState(const std::string& label, std::optional<std::int64_t> bytes,
                           bool removeWhenMissing);

    std::map<std::string, SAssetLabelRef> m_assetLabelReferenceDict;
    std::vector<std::shared_ptr<ActiveDownload>> m_activeDownloadingList;
    std::shared_ptr<SO_MiniGameData> m_miniGameData;
    // The no-Wi-Fi question: answers are counted so that every routine waiting when one comes
    // takes it.
    std::uint64_t m_dlOverWifiAnswers = 0;
    bool m_dlOverWifiContinueDl = false;
    // Cache removals still running.
    std::vector<engine::ContentHandle<bool>> m_clears;
};

} // namespace Pemlo
