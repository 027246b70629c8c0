/*
 * Keeps track of which packs are on the device. At start-up, InitContent starts the content system
 * and asks every catalogue label for its remaining bytes; the answers fill the label table and the
 * save's offline set of games. A download started by DownloadDependenciesAsync joins the running
 * list, and its ActiveDownload asks the size again at the end, updates table and save, lets the
 * videos be re-checked and raises EventContent_OnAssetDownload. That event comes back to
 * OnContentDownloadChanged, which takes the label off the list. Routines hand results over in
 * shared SizeAnswer or bool objects, and remaining bytes of 0 or less mean complete.
 */
#include "app/core/content/ContentHandler.h"

#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/content/ContentEvents.h"
#include "app/core/panels/DownloadNoWiFiPanel.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "app/core/video/SO_VideoPlaylist.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Startup.h"
#include "framework/events/EventManager.h"
#include "framework/utils/ConversionUtil.h"

#include <algorithm>

namespace Pemlo {

namespace {
// A function-local static is built on first use, so the hook can be set before the handler exists
// and is not lost when the handler goes. It is empty until SetVideoRecheck is called.
std::function<void(std::function<void()>)>& VideoRecheck() {
    static std::function<void(std::function<void()>)> recheck;
    return recheck;
}

// Turns remaining bytes into a table entry: unknown gives not loaded with empty text, 0 gives
// loaded, and 2048 gives not loaded with the text ToKB makes of 2048.
SAssetLabelRef EntryOf(std::optional<std::int64_t> bytes) {
    if (!bytes) {
        return SAssetLabelRef(false, "");
    }
    return SAssetLabelRef(*bytes <= 0, Kavri::ConversionUtil::ToKB(*bytes));
}

// The has-value test comes first, so an unknown size is never read and never counts as complete.
bool IsComplete(std::optional<std::int64_t> bytes) {
    return bytes && *bytes <= 0;
}
} // namespace

void ContentHandler::InitBeforeSceneLoad() {
    LoadAndInitInstance();
}

// Runs at program start, before a scene is loaded, so that scene code finds the instance already
// there.
ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeSceneLoad, "Pemlo::ContentHandler",
                    [] { ContentHandler::InitBeforeSceneLoad(); })

void ContentHandler::SetVideoRecheck(std::function<void(std::function<void()>)> recheck) {
    VideoRecheck() = std::move(recheck);
}

// Starts from an empty table and list; the table is filled again by the asset check. Each listener
// added here needs its counterpart in UnInitialize, or events would still be aimed at a handler
// that has ended.
void ContentHandler::Initialize() {
    m_assetLabelReferenceDict.clear();
    m_activeDownloadingList.clear();
    Kavri::EventManager::AddDontDestroyListener(this, &ContentHandler::OnContentDownloadChanged);
    Kavri::EventManager::AddDontDestroyListener(this, &ContentHandler::OnDownloadNoWifiIndicator);
}

void ContentHandler::UnInitialize() {
    m_assetLabelReferenceDict.clear();
    m_activeDownloadingList.clear();
    Kavri::EventManager::RemoveDontDestroyListener(this, &ContentHandler::OnContentDownloadChanged);
    Kavri::EventManager::RemoveDontDestroyListener(this,
                                                   &ContentHandler::OnDownloadNoWifiIndicator);
}

// Looked up on first use and then held. A null result is not remembered as final: the next call
// tries again, so callers must handle null each time.
const SO_MiniGameData* ContentHandler::miniGameData() {
    if (!m_miniGameData) {
        m_miniGameData = SO_MiniGameData::GetInstance();
    }
    return m_miniGameData.get();
}

// Only labels the catalogue knows as games reach the save. With 0 bytes left the game is added;
// with 500 left or an unknown size it is removed if removeWhenMissing is true, and left as it was
// if false.
void ContentHandler::ApplyOfflineState(const std::string& label, std::optional<std::int64_t> bytes,
                                       bool removeWhenMissing) {
    const SO_MiniGameData* catalogue = miniGameData();
    // Video packs are not games: the playlist's own check records them.
    if (!catalogue || !catalogue->HasMiniGameLabel(label)) {
        return;
    }
    const EMiniGame game = catalogue->GetEnumFromLabel(label);
    SaveData_v01& save = SaveData_v01::GetInstance();
    if (IsComplete(bytes)) {
        save.AddToDownloadedMiniGameSetOffline(game);
    } else if (removeWhenMissing) {
        save.RemoveDownloadedMiniGameSetOffline(game);
    }
}

void ContentHandler::InitContent(std::function<void()> actionCallback) {
    StartRoutine(InitContentCO(std::move(actionCallback)));
}

engine::Routine ContentHandler::InitContentCO(std::function<void()> actionCallback) {
    auto init = engine::ContentSystem::Initialize();
    co_await engine::Await(init);
    if (!init.Succeeded()) {
        // The check still runs: every label then counts as not downloaded.
        engine::Log::Error("Content system could not start: " + init.Error());
    }
    // The check is awaited as a nested routine, so it asks for sizes only after the start of the
    // content system has ended, well or badly.
    engine::Routine check = StartAssetCheckCO(std::move(actionCallback));
    co_await std::move(check);
}

void ContentHandler::AllAssetCheck(std::function<void()> actionCallback) {
    StartRoutine(StartAssetCheckCO(std::move(actionCallback)));
}

engine::Routine ContentHandler::StartAssetCheckCO(std::function<void()> actionCallback) {
    const SO_MiniGameData* catalogue = miniGameData();
    const std::vector<std::string> labels =
        catalogue ? catalogue->GetContentLabelList() : std::vector<std::string>{};
    // Every label's size is asked at once: each answer takes a frame or two of the content
    // system, and a hundred labels asked one after another held the start-up for seconds in a
    // paced window. The answers are still applied in the catalogue's order.
    std::vector<std::pair<std::string, std::shared_ptr<SizeAnswer>>> queries;
    for (const std::string& label : labels) {
        if (label.empty()) {
            continue; // an entry without a pack of its own (the video library) has nothing to check
        }
        // The answer object is shared between this list and its query, so growing the vector does
        // not disturb a query that is already running.
        queries.emplace_back(label, std::make_shared<SizeAnswer>());
        StartRoutine(QuerySize(label, queries.back().second));
    }
    // Capturing by reference works because queries lives in this routine's frame and no longer
    // changes once the wait begins. With no labels the test is true at once and the check goes
    // straight on.
    auto answered = [&queries] {
        return std::all_of(queries.begin(), queries.end(),
                           [](const auto& query) { return query.second->done; });
    };
    co_await engine::WaitUntil(answered);
    for (const auto& [label, answer] : queries) {
        AddToDictionary(label, EntryOf(answer->bytes));
        ApplyOfflineState(label, answer->bytes, true);
    }
    UpdateMasterListDict(std::move(actionCallback));
}

// Asks the size of each label in the table again and keeps it in the save's master list as the
// size of that game. The table must be filled first, as an empty one starts no queries.
void ContentHandler::UpdateMasterListDict(std::function<void()> actionCallback) {
    for (const auto& [label, entry] : m_assetLabelReferenceDict) {
        // The callback may run long after this loop, so it takes its own copy of the label instead
        // of a reference into the table.
        std::string labelString = label;
        StartRoutine(GetDownloadSizeCO(
            AssetLabelReference{label}, [labelString](std::optional<std::int64_t> bytes) {
                // The answer can arrive after the singleton has gone, so the callback captures no
                // this and asks for the instance again.
                if (!bytes || !HasInstance()) {
                    return; // an unknown size is no size to keep
                }
                const SO_MiniGameData* catalogue = GetInstance().miniGameData();
                const EMiniGame game =
                    catalogue ? catalogue->GetEnumFromLabel(labelString) : EMiniGame::NONE;
                SaveData_v01& save = SaveData_v01::GetInstance();
                // The first known size stays: if 5000 bytes were recorded before the download, a
                // later answer of 0 does not replace them.
                if (!save.MiniGameMasterlistContains(game)) {
                    save.AddToMiniGameMasterlistDicionary(game, *bytes);
                }
            }));
    }
    SaveData_v01::GetInstance().Save();
    if (actionCallback) {
        actionCallback();
    }
}

// Works in two steps, label to resource locations and locations to bytes. Every path that ends
// must set done, because StartAssetCheckCO waits for all answers and one left open would hold it
// forever. A failure in either step leaves bytes empty, which means unknown.
engine::Routine ContentHandler::QuerySize(std::string label, std::shared_ptr<SizeAnswer> answer) {
    auto locations = engine::ContentSystem::LoadResourceLocations(label);
    co_await engine::Await(locations);
    if (!locations.Succeeded()) {
        engine::Log::InfoF("Error retrieving resource location for label {0}", label);
        answer->done = true;
        co_return;
    }
    auto size = engine::ContentSystem::GetDownloadSize(locations.Result());
    // Released only after GetDownloadSize has been given the result.
    locations.Release();
    co_await engine::Await(size);
    if (size.Succeeded()) {
        answer->bytes = size.Result();
    }
    size.Release();
    // Set after bytes, so whoever sees done finds the final value.
    answer->done = true;
}

void ContentHandler::GetDownloadSize(const AssetLabelReference& label, SizeCallback callback) {
    StartRoutine(GetDownloadSizeCO(label, std::move(callback)));
}

// Label and callback are taken by value, as the routine can outlive the caller's arguments.
// Awaiting the query is enough here, so done need not be tested; the callback also runs for an
// unknown size.
engine::Routine ContentHandler::GetDownloadSizeCO(AssetLabelReference label,
                                                  SizeCallback callback) {
    auto answer = std::make_shared<SizeAnswer>();
    engine::Routine query = QuerySize(label.labelString, answer);
    co_await std::move(query);
    if (callback) {
        callback(answer->bytes);
    }
}

// Compares the exact label text and returns null when nothing matches. The caller shares
// ownership, so the object stays valid after it has left the list.
std::shared_ptr<ActiveDownload> ContentHandler::GetActiveDownload(const std::string& label) const {
    for (const auto& download : m_activeDownloadingList) {
        if (download->label.labelString == label) {
            return download;
        }
    }
    return nullptr;
}

// Inserts or overwrites, so repeated asset checks refresh existing entries.
void ContentHandler::AddToDictionary(const std::string& label, const SAssetLabelRef& entry) {
    if (m_assetLabelReferenceDict.contains(label)) {
        engine::Log::InfoF("Dictionary with Label : {0} exists. Updating label", label);
        UpdateDictionaryAt(label, entry);
        return;
    }
    m_assetLabelReferenceDict.emplace(label, entry);
}

// Never creates an entry: an unknown label is logged and the table stays unchanged. Callers for
// which a missing label is normal test contains first.
void ContentHandler::UpdateDictionaryAt(const std::string& label, const SAssetLabelRef& entry) {
    auto found = m_assetLabelReferenceDict.find(label);
    if (found == m_assetLabelReferenceDict.end()) {
        engine::Log::ErrorF("Unable to update dictionary with label {0} as it does not exist",
                            label);
        return;
    }
    found->second = entry;
}

void ContentHandler::RemoveFromDictionary(const std::string& label) {
    if (m_assetLabelReferenceDict.erase(label) == 0) {
        engine::Log::ErrorF("Unable to remove dictionary with label {0} as it does not exist",
                            label);
    }
}

// True only if the caller did not bypass the question, the save restricts downloads to Wi-Fi and
// the device is on carrier data.
bool ContentHandler::MustAskOnMobileData(bool bypassWifiDl) const {
    return !bypassWifiDl && SaveData_v01::GetInstance().downloadOverWiFi() &&
           OnlineConnectionHandler::GetNetworkReachability() ==
               engine::NetworkReachability::CarrierData;
}

engine::Routine ContentHandler::AskOnMobileData(std::shared_ptr<bool> continueDl) {
    // The count is noted before the panel is shown, so an older answer cannot pass for this one.
    // If it is 3 now, the wait ends when it reaches 4 or when the panel is gone.
    const std::uint64_t asked = m_dlOverWifiAnswers;
    // One panel answers every routine that waits on it.
    DownloadNoWiFiPanel::Show();
    auto answered = [this, asked] {
        return m_dlOverWifiAnswers > asked || !DownloadNoWiFiPanel::GetInstance();
    };
    co_await engine::WaitUntil(answered);
    // A panel that went without an answer counts as cancel.
    *continueDl = m_dlOverWifiAnswers > asked && m_dlOverWifiContinueDl;
}

void ContentHandler::OnDownloadNoWifiIndicator(const Event_DownloadNoWifiIndicator& evt) {
    // The choice is stored before the count goes up, since the higher count tells waiting routines
    // that the choice is theirs. The count is not reset, as each waiter compares it with its own
    // starting value.
    m_dlOverWifiContinueDl = evt.continueDL;
    ++m_dlOverWifiAnswers;
}

engine::Routine ContentHandler::DownloadIncludedGamesCO(std::function<void()> actionCallback) {
    SaveData_v01& save = SaveData_v01::GetInstance();
    // A set flag means the included games were dealt with at an earlier start, so nothing is
    // downloaded and the callback follows a frame later.
    if (save.firstTimeInstall()) {
        co_await engine::NextFrame();
        if (actionCallback) {
            actionCallback();
        }
        co_return;
    }
    bool bypass = false;
    if (MustAskOnMobileData(false)) {
        auto go = std::make_shared<bool>(false);
        engine::Routine ask = AskOnMobileData(go);
        co_await std::move(ask);
        // Leaves before SetFirstTimeInstall is reached, so the first-start download stays open.
        if (!*go) {
            if (actionCallback) {
                actionCallback(); // asked again at the next start
            }
            co_return;
        }
        // One yes covers the whole batch. Without a question bypass stays false, so each label
        // tests the network again and can still ask if the device moves to carrier data midway.
        bypass = true;
    }
    const SO_MiniGameData* catalogue = miniGameData();
    const std::vector<std::string> labels =
        catalogue ? catalogue->GetPreInstalledMiniGameLabels() : std::vector<std::string>{};
    for (const std::string& label : labels) {
        // Labels load one after another. These downloads have no ActiveDownload and no completion,
        // so no event is raised for them and the steps below have to refresh table and save
        // themselves.
        engine::Routine download = DownloadDependenciesAsyncCO(
            {}, [](float) {}, AssetLabelReference{label}, bypass, true);
        co_await std::move(download);
        // The size is asked anew, so the record rests on what is really left and not on how the
        // download ended.
        auto answer = std::make_shared<SizeAnswer>();
        engine::Routine query = QuerySize(label, answer);
        co_await std::move(query);
        if (m_assetLabelReferenceDict.contains(label)) {
            UpdateDictionaryAt(label, EntryOf(answer->bytes));
        }
        ApplyOfflineState(label, answer->bytes, true);
    }
    // Comes after the loop, so a start that is cut short during the downloads does not set the
    // flag.
    SaveData_v01::GetInstance().SetFirstTimeInstall();
    co_await engine::NextFrame();
    if (actionCallback) {
        actionCallback();
    }
}

std::shared_ptr<ActiveDownload>
ContentHandler::DownloadDependenciesAsync(const AssetLabelReference& label, bool bypassWifiDl,
                                          bool autoReleaseHandle) {
    if (GetActiveDownload(label.labelString)) {
        engine::Log::Info("Label " + label.labelString + " already exist in the list");
        return nullptr;
    }
    auto download = ActiveDownload::Make(label);
    // Listed before the routine starts, so a second call for the label is refused and a download
    // that ends at once still finds its entry. The list also keeps the object alive for its weak
    // callbacks.
    AddToActiveDownloadingList(download);
    StartRoutine(DownloadDependenciesAsyncCO(download->downloadCallback(),
                                             download->downloadPctCallback(), label, bypassWifiDl,
                                             autoReleaseHandle));
    return download;
}

engine::Routine ContentHandler::DownloadDependenciesAsyncCO(std::function<void(bool)> completion,
                                                            std::function<void(float)> progress,
                                                            AssetLabelReference label,
                                                            bool bypassWifiDl,
                                                            bool autoReleaseHandle) {
    // Runs the optional question, then the download, reporting progress once per frame. Refusal
    // reports completion(false) and then progress 0, without starting a download.
    if (MustAskOnMobileData(bypassWifiDl)) {
        auto go = std::make_shared<bool>(false);
        engine::Routine ask = AskOnMobileData(go);
        co_await std::move(ask);
        if (!*go) {
            if (completion) {
                completion(false);
            }
            if (progress) {
                progress(0.0f);
            }
            co_return;
        }
    }
    struct Outcome {
        bool done = false;
        bool succeeded = false;
    };
    // Shared with the completion callback, which may run after this routine has let go of the
    // handle.
    auto outcome = std::make_shared<Outcome>();
    auto handle = engine::ContentSystem::DownloadDependencies(label.labelString, autoReleaseHandle);
    // Read before an auto-released handle turns invalid.
    handle.OnCompleted([outcome](const engine::ContentHandle<bool>& done) {
        outcome->succeeded = done.Succeeded();
        outcome->done = true;
    });
    // Any one of three signs ends the wait: the recorded outcome, a handle that is no longer
    // valid, or a handle that says it is done.
    while (!outcome->done && handle.IsValid() && !handle.IsDone()) {
        if (progress) {
            progress(handle.GetDownloadStatus().Percent());
        }
        co_await engine::NextFrame();
    }
    // The recorded outcome takes precedence, because an auto-released handle may no longer be able
    // to answer.
    const bool succeeded = outcome->done ? outcome->succeeded : handle.Succeeded();
    if (!succeeded) {
        engine::Log::WarningF("Download of '{}' did not finish: {}", label.labelString,
                              handle.IsValid() ? handle.Error() : std::string("released"));
    }
    if (completion) {
        completion(succeeded);
    }
}

bool ContentHandler::ClearDependencyCacheAsync(const AssetLabelReference& label) {
    if (GetActiveDownload(label.labelString)) {
        // Clearing would cancel the download the child is waiting for.
        engine::Log::WarningF("'{}' is downloading; it is not removed", label.labelString);
        return false;
    }
    auto clear = engine::ContentSystem::ClearDependencyCache(label.labelString);
    // Kept until it ends, so dropping the handle cannot cut it short.
    clear.OnCompleted([](const engine::ContentHandle<bool>&) {});
    // Finished removals are dropped here before the new one is added, which keeps the vector from
    // growing with every call.
    m_clears.erase(std::remove_if(m_clears.begin(), m_clears.end(),
                                  [](const auto& pending) { return pending.IsDone(); }),
                   m_clears.end());
    m_clears.push_back(clear);
    // True means the removal was started, not that it has ended. The label table and the save are
    // not changed here.
    return true;
}

void ContentHandler::AddToActiveDownloadingList(const std::shared_ptr<ActiveDownload>& download) {
    m_activeDownloadingList.push_back(download);
    Kavri::EventManager::AddEvent(
        EventContent_OnActiveDownloadChanged(download->label.labelString, true));
}

void ContentHandler::RemoveFromActiveDownloadingList(const std::string& label) {
    auto found = std::find_if(m_activeDownloadingList.begin(), m_activeDownloadingList.end(),
                              [&](const auto& entry) { return entry->label.labelString == label; });
    if (found == m_activeDownloadingList.end()) {
        return;
    }
    // The label is still used for the event after this line, so it must not refer to the string
    // inside the erased download.
    m_activeDownloadingList.erase(found);
    Kavri::EventManager::AddEvent(EventContent_OnActiveDownloadChanged(label, false));
}

// Runs for DOWNLOAD and REMOVE events alike; a label that is not in the running list is ignored.
void ContentHandler::OnContentDownloadChanged(const EventContent_OnAssetDownload& evt) {
    if (GetActiveDownload(evt.label)) {
        RemoveFromActiveDownloadingList(evt.label);
    }
}

std::shared_ptr<ActiveDownload> ActiveDownload::Make(AssetLabelReference label) {
    std::shared_ptr<ActiveDownload> download(new ActiveDownload(std::move(label)));
    // The object stores these callbacks itself, so a strong pointer in them would form a cycle and
    // it would never be freed. Once the object is gone, a late call does nothing.
    std::weak_ptr<ActiveDownload> weak = download;
    download->m_downloadCallback = [weak](bool succeeded) {
        if (auto self = weak.lock()) {
            self->OnDownloadCallback(succeeded);
        }
    };
    download->m_downloadPctCallback = [weak](float pct) {
        if (auto self = weak.lock()) {
            self->OnDownloadPctCallback(pct);
        }
    };
    return download;
}

// Ends a download in a fixed order: ask the size, update table and save, re-check the videos,
// announce. Listeners therefore find the new state when the event arrives.
void ActiveDownload::OnDownloadCallback(bool succeeded) {
    const std::string labelString = label.labelString;
    ContentHandler::GetInstance().GetDownloadSize(
        label, [labelString, succeeded](std::optional<std::int64_t> bytes) {
            if (!ContentHandler::HasInstance()) {
                return;
            }
            ContentHandler& handler = ContentHandler::GetInstance();
            if (handler.m_assetLabelReferenceDict.contains(labelString)) {
                handler.UpdateDictionaryAt(labelString, EntryOf(bytes));
            }
            // False here, so a failed or refused download does not take a game out of the offline
            // set.
            handler.ApplyOfflineState(labelString, bytes, false);
            // Both must hold: a download that succeeded but leaves 1024 bytes is announced as not
            // successful.
            const bool complete = succeeded && IsComplete(bytes);
            auto announce = [labelString, complete] {
                Kavri::EventManager::AddEvent(EventContent_OnAssetDownload(
                    complete, labelString, EventContent_OnAssetDownload::EAssetDownload::DOWNLOAD));
            };
            // The hook goes before the playlist, and only one of them runs. Whichever does must
            // call announce, since without that event the label stays in the running list and
            // cannot be downloaded again.
            if (VideoRecheck()) {
                VideoRecheck()(announce);
                return;
            }
            if (auto playlist = SO_VideoPlaylist::GetInstance()) {
                playlist->CheckDownloadedVideos(announce);
                return;
            }
            announce();
        });
}

} // namespace Pemlo
