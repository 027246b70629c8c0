/*
 * Runs a mini-game's row: Init fills it from the catalogue and the save record and, when online,
 * asks how many bytes its pack still lacks to pick the button's face. A press starts a download or
 * clears the pack, flips m_isDownloaded and locks the area for a short delay. The outcome comes
 * back as an event to OnAssetDownloaded, which corrects the row after a failed download and writes
 * the save record after a success.
 */
#include "app/core/parents/MiniGameDownloader.h"

#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/content/ContentEvents.h"
#include "app/core/content/ContentHandler.h"
#include "app/core/panels/NoInternetLoadingPanel.h"
#include "app/core/parents/ParentsMenu.h"
#include "app/core/parents/TabMiniGames.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/utils/ConversionUtil.h"

namespace Pemlo {

ENGINE_REGISTER(MiniGameDownloader)

namespace {
// A missing handler counts as offline; HasInstance is tested first so that GetInstance is not
// reached without one.
bool IsOnline() {
    return OnlineConnectionHandler::HasInstance() &&
           OnlineConnectionHandler::GetInstance().isOnline();
}
} // namespace

// Runs for new rows and again for rows the tab keeps, so it must overwrite what an earlier call
// left. It does not wait for the size answer; until that comes, the button cannot be pressed.
MiniGameDownloader* MiniGameDownloader::Init(EMiniGame miniGame, TabMiniGames* panelMinigame) {
    auto catalogue = SO_MiniGameData::GetInstance();
    m_miniGameData = catalogue ? catalogue->GetMiniGameData(miniGame) : SMiniGameData{};
    m_currentAssetLabelReference = AssetLabelReference{m_miniGameData.assetLabel.labelString};
    if (m_miniGameLogoImage) {
        m_miniGameLogoImage->SetSprite(m_miniGameData.icon);
    }
    if (m_miniGameTitleLocalize) {
        m_miniGameTitleLocalize->SetTerm(m_miniGameData.titleTextPath);
    }
    // The size the master list remembers; a first start that was offline has none yet.
    SaveData_v01& save = SaveData_v01::GetInstance();
    const bool sizeKnown = save.MiniGameMasterlistContains(miniGame);
    m_miniGameSize =
        SMiniGameSize(miniGame, sizeKnown ? save.GetMiniGameMasterListDictValue(miniGame) : 0);
    if (m_downloadSizeText) {
        m_downloadSizeText->SetText(sizeKnown ? Kavri::ConversionUtil::ToKB(m_miniGameSize.size)
                                              : std::string());
    }
    m_tabMiniGames = engine::Ref<TabMiniGames>(panelMinigame);
    if (!IsOnline()) {
        ShowFace(EFace::LOCKED, false);
        return this;
    }
    // Not pressable until the content system tells what is on the device.
    ShowFace(m_isDownloaded ? EFace::REMOVE : EFace::DOWNLOAD, false);
    // Needed beside the size, because a half-fetched pack still has bytes left: with 500 left and
    // a download running, IsComplete is false, yet m_isDownloaded becomes true and the row shows
    // the remove face.
    const bool running = ContentHandler::GetInstance().GetActiveDownload(
                             m_currentAssetLabelReference.labelString) != nullptr;
    AskSize([this, running](std::optional<std::int64_t> bytes) {
        // A running download reads as downloaded, as right after the press that started it.
        m_isDownloaded = running || IsComplete(bytes);
        ShowStateFace();
    });
    return this;
}

std::string MiniGameDownloader::sizeText() const {
    return m_downloadSizeText ? m_downloadSizeText->GetText() : std::string();
}

void MiniGameDownloader::OnDownloadClicked() {
    // Locked before the checks below, so the early returns must unlock again; the paths that go
    // through leave that to InteractionDelay.
    SetAreaInteractable(false);
    if (!OnlineConnectionHandler::IsInternetConnected()) {
        NoInternetLoadingPanel::Show();
        SetAreaInteractable(true);
        return;
    }
    ContentHandler& handler = ContentHandler::GetInstance();
    const std::string& label = m_currentAssetLabelReference.labelString;
    if (m_isDownloaded) {
        if (!handler.ClearDependencyCacheAsync(m_currentAssetLabelReference)) {
            // Refused while its download runs: nothing was removed, so nothing changes.
            SetAreaInteractable(true);
            return;
        }
        if (auto found = handler.AssetLabelReferenceDict().find(label);
            found != handler.AssetLabelReferenceDict().end()) {
            // Only the flag turns false: the known total size is carried over, and a label without
            // an entry gets none.
            handler.UpdateDictionaryAt(label, SAssetLabelRef(false, found->second.totalSize));
        }
        ShowFace(EFace::DOWNLOAD, true);
        // The row listens for this event too while it is active; OnAssetDownloaded then does the
        // save record's part of the removal.
        Kavri::EventManager::AddEvent(EventContent_OnAssetDownload(
            true, label, EventContent_OnAssetDownload::EAssetDownload::REMOVE));
    } else {
        m_activeDownload =
            handler.DownloadDependenciesAsync(m_currentAssetLabelReference, true, true);
        ShowFace(EFace::REMOVE, true);
    }
    // Serves both branches: a removal turns true into false, a started download turns false into
    // true before the pack has arrived. If that download fails, OnAssetDownloaded asks the size
    // and sets the flag again.
    m_isDownloaded = !m_isDownloaded;
    StartRoutine(InteractionDelay());
}

void MiniGameDownloader::OnAssetDownloaded(const EventContent_OnAssetDownload& evt) {
    if (evt.label != m_currentAssetLabelReference.labelString) {
        return;
    }
    using Kind = EventContent_OnAssetDownload::EAssetDownload;
    if (!evt.success) {
        if (evt.assetDownload == Kind::DOWNLOAD) {
            // A failed or cancelled download left the pack missing: the row says so again
            // instead of offering to remove what is not there.
            m_activeDownload.reset();
            SetProgressFillAmount(false, 0.0f);
            AskSize([this](std::optional<std::int64_t> bytes) {
                // No answer counts as not complete: 0 bytes left gives true, while 1200 left or an
                // empty optional gives false.
                m_isDownloaded = IsComplete(bytes);
                ShowStateFace();
            });
        }
        return;
    }
    if (evt.assetDownload == Kind::REMOVE) {
        SaveData_v01::GetInstance().RemoveDownloadedMiniGameSetOffline(m_miniGameSize.miniGame);
    } else {
        m_isDownloaded = true;
        ShowStateFace();
    }
    m_activeDownload.reset();
    SetProgressFillAmount(false, 0.0f);
    SaveData_v01::GetInstance().Save();
}

engine::Routine MiniGameDownloader::InteractionDelay() {
    // Set before the wait, so that OnDisabled can tell that a lock is still on and lift it.
    m_locking = true;
    SetAreaInteractable(false);
    if (m_tabMiniGames) {
        m_tabMiniGames->ChangeChildInteractibility(false);
    }
    co_await engine::WaitSeconds(m_interactionDelay);
    engine::Log::Info("Reactivate Close Button, Source: " +
                      m_currentAssetLabelReference.labelString);
    m_locking = false;
    SetAreaInteractable(true);
    if (m_tabMiniGames) {
        m_tabMiniGames->ChangeChildInteractibility(true);
    }
}

// Switches the group that ParentsMenu found on its own object in OnCreated; with no menu or no
// group it does nothing.
void MiniGameDownloader::SetAreaInteractable(bool interactable) {
    ParentsMenu* menu = ParentsMenu::GetInstance();
    if (menu && menu->panelInteractivity) {
        menu->panelInteractivity->SetInteractable(interactable);
    }
}

void MiniGameDownloader::OnDisabled() {
    // The delay stops with the row (its tab closed): the lock must not outlive it.
    if (m_locking) {
        m_locking = false;
        SetAreaInteractable(true);
        if (m_tabMiniGames) {
            m_tabMiniGames->ChangeChildInteractibility(true);
        }
    }
    ADownloader::OnDisabled();
}

} // namespace Pemlo
