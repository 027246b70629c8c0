#pragma once

#include "app/core/catalog/EMiniGame.h"
#include "app/core/catalog/SMiniGameData.h"
#include "app/core/catalog/SMiniGameSize.h"
#include "app/core/parents/ADownloader.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Pemlo {

class TabMiniGames;

// A game's row on the mini-games tab. A press locks the whole parents' area and every row of
// the tab for m_interactionDelay seconds, so a parent cannot start and stop a pack in one go.
// The lock is always lifted: by the delay, or when the row goes before the delay ends.
class MiniGameDownloader : public ADownloader {
    ENGINE_OBJECT(MiniGameDownloader, ADownloader, "Pemlo::MiniGameDownloader")
public:
    MiniGameDownloader() = default;

    MiniGameDownloader* Init(EMiniGame miniGame, TabMiniGames* panelMinigame);

    EMiniGame miniGameType() const { return m_miniGameSize.miniGame; }
    const SMiniGameSize& miniGameSize() const { return m_miniGameSize; }
    float interactionDelay() const { return m_interactionDelay; }
    std::string sizeText() const;

    void OnDisabled() override;

protected:
    void OnDownloadClicked() override;
    void OnAssetDownloaded(const EventContent_OnAssetDownload& evt) override;

private:
    engine::Routine InteractionDelay();
    void SetAreaInteractable(bool interactable);

    engine::Ref<engine::Image> m_miniGameLogoImage;
    engine::Ref<engine::Text> m_miniGameTitleText;
    engine::Ref<engine::LocalizedText> m_miniGameTitleLocalize;
    engine::Ref<engine::Text> m_downloadSizeText;
    // Seconds.
    float m_interactionDelay = 1.0f;
    engine::Ref<engine::CanvasGroup> panelInteractivity;

    // Runtime state.
    engine::Ref<TabMiniGames> m_tabMiniGames;
    SMiniGameData m_miniGameData;
    SMiniGameSize m_miniGameSize;
    // The press lock is on.
    bool m_locking = false;

    ENGINE_FIELDS(m_miniGameLogoImage, m_miniGameTitleText, m_miniGameTitleLocalize,
                  m_downloadSizeText, m_interactionDelay, panelInteractivity)
};

} // namespace Pemlo
