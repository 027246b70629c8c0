/*
 * Drives a row that downloads the content behind one label: its button, the button's face and the
 * progress bar. On each frame the row asks the content handler for its label's active download and
 * copies the progress to the bar. Clicks and size answers reach the row through a weak reference
 * and are dropped once its destruction is pending.
 */
#include "app/core/parents/ADownloader.h"

#include "app/core/content/ActiveDownload.h"
#include "app/core/content/ContentEvents.h"
#include "app/core/content/ContentHandler.h"
#include "engine/core/GameObject.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(ADownloader)

void ADownloader::OnCreated() {
    ARectTransform::OnCreated();
    // Hidden and empty until a frame finds an active download.
    SetProgressFillAmount(false, 0.0f);
    if (m_downloadButton) {
        engine::Ref<ADownloader> self(this);
        m_clickListener = m_downloadButton->OnClick().AddListener([self] {
            // The reference can still resolve while destruction is pending, so both are checked.
            if (self && !self->GetGameObject().IsDestroyPending()) {
                self->OnDownloadClicked();
            }
        });
    }
}

void ADownloader::OnEnabled() {
    ARectTransform::OnEnabled();
    // The parents' area lives in the persistent menu group, so rows listen on the persistent
    // table.
    Kavri::EventManager::AddDontDestroyListener(this, &ADownloader::Listen);
}

void ADownloader::OnDisabled() {
    // Has to name the same table as OnEnabled, or the row would go on receiving events while
    // disabled.
    Kavri::EventManager::RemoveDontDestroyListener(this, &ADownloader::Listen);
    ARectTransform::OnDisabled();
}

void ADownloader::OnFrame() {
    ARectTransform::OnFrame();
    if (!ContentHandler::HasInstance()) {
        return;
    }
    m_activeDownload =
        ContentHandler::GetInstance().GetActiveDownload(m_currentAssetLabelReference.labelString);
    if (!m_activeDownload) {
        // Without an active download the bar is left as it was.
        return;
    }
    // Until a download knows its size the content system reports it complete; the bar starts
    // empty instead of flashing full.
    if (m_activeDownload != m_shownDownload) {
        // A new download object for the same label starts from an empty bar again.
        m_shownDownload = m_activeDownload;
        m_progressStarted = false;
    }
    const float pct = m_activeDownload->progressInPct;
    // Stays true after the first value below 1: reports of 1.0, 0.2 and 1.0 show as 0, 0.2 and
    // 1.0.
    m_progressStarted = m_progressStarted || pct < 1.0f;
    SetProgressFillAmount(!m_activeDownload->isDownloaded, m_progressStarted ? pct : 0.0f);
}

void ADownloader::SetProgressFillAmount(bool show, float pct) {
    if (m_loadingGroup) {
        m_loadingGroup->GetGameObject().SetActive(show);
    }
    if (m_progressBar) {
        // Values outside the range are cut: 1.2 fills the bar to 1.
        m_progressBar->SetFillAmount(std::clamp(pct, 0.0f, 1.0f));
    }
}

bool ADownloader::progressShown() const {
    return m_loadingGroup && m_loadingGroup->GetGameObject().ActiveSelf();
}

float ADownloader::progress() const {
    return m_progressBar ? m_progressBar->FillAmount() : 0.0f;
}

void ADownloader::ShowFace(EFace face, bool interactable) {
    // Kept even without a button, so the row's state does not depend on its template.
    m_face = face;
    if (!m_downloadButton) {
        return;
    }
    // A face other than DOWNLOAD or REMOVE takes the locked sprite.
    const std::shared_ptr<engine::Sprite>& sprite = face == EFace::DOWNLOAD ? m_downloadSprite
                                                    : face == EFace::REMOVE ? m_deleteSprite
                                                                            : m_lockedSprite;
    if (auto* image = m_downloadButton->GetGameObject().GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
    }
    // LOCKED overrides the caller: the button then takes no presses even when interactable is
    // true.
    m_downloadButton->SetInteractable(interactable && face != EFace::LOCKED);
}

void ADownloader::AskSize(std::function<void(std::optional<std::int64_t>)> answer) {
    engine::Ref<ADownloader> self(this);
    ContentHandler::GetInstance().GetDownloadSize(
        m_currentAssetLabelReference,
        [self, answer = std::move(answer)](std::optional<std::int64_t> bytes) {
            // The row may have gone with its tab while the content system answered.
            if (self && !self->GetGameObject().IsDestroyPending() && answer) {
                // The size is passed on as it came, so the callback has to handle an empty
                // optional.
                answer(bytes);
            }
        });
}

} // namespace Pemlo
