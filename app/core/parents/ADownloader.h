#pragma once

#include "app/core/catalog/AssetLabelReference.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/ARectTransform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Pemlo {

class ActiveDownload;
class EventContent_OnAssetDownload;

// A download row of the parents' area: one button that downloads the row's pack or removes it,
// and a progress bar shown while the content handler runs its download. The row listens for
// the ends of downloads only while it is active; its next Init reads the state again.
class ADownloader : public Kavri::ARectTransform {
    ENGINE_OBJECT(ADownloader, Kavri::ARectTransform, "Pemlo::ADownloader")
public:
    // The three faces of the row's button.
    enum class EFace { DOWNLOAD, REMOVE, LOCKED };

    ADownloader() = default;

    void SetProgressFillAmount(bool show, float pct);

    const AssetLabelReference& label() const { return m_currentAssetLabelReference; }
    bool isDownloaded() const { return m_isDownloaded; }
    EFace face() const { return m_face; }
    engine::Button* downloadButton() const { return m_downloadButton.Get(); }
    bool progressShown() const;
    float progress() const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

protected:
    virtual void OnDownloadClicked() = 0;
    virtual void OnAssetDownloaded(const EventContent_OnAssetDownload& evt) = 0;

    // Shows a face on the button; only the download and remove faces can be pressed.
    void ShowFace(EFace face, bool interactable);
    // The face that matches m_isDownloaded.
    void ShowStateFace() { ShowFace(m_isDownloaded ? EFace::REMOVE : EFace::DOWNLOAD, true); }
    // Asks the bytes left of the row's pack; `answer` runs only while the row still exists.
    void AskSize(std::function<void(std::optional<std::int64_t>)> answer);
    static bool IsComplete(std::optional<std::int64_t> bytes) { return bytes && *bytes <= 0; }

    engine::Ref<engine::Transform> m_loadingGroup;
    engine::Ref<engine::Image> m_progressBar;
    engine::Ref<engine::Button> m_downloadButton;
    std::shared_ptr<engine::Sprite> m_downloadSprite;
    std::shared_ptr<engine::Sprite> m_deleteSprite;
    std::shared_ptr<engine::Sprite> m_lockedSprite;

    // Runtime state.
    AssetLabelReference m_currentAssetLabelReference;
    std::shared_ptr<ActiveDownload> m_activeDownload;
    // The pack is on the device as far as the row knows; it decides what a press does.
    bool m_isDownloaded = false;
    EFace m_face = EFace::LOCKED;

private:
    void Listen(const EventContent_OnAssetDownload& evt) { OnAssetDownloaded(evt); }

    int m_clickListener = 0;
    // The download the bar shows, and whether it has reported a part yet.
    std::shared_ptr<ActiveDownload> m_shownDownload;
    bool m_progressStarted = false;

    ENGINE_FIELDS(m_loadingGroup, m_progressBar, m_downloadButton, m_downloadSprite, m_deleteSprite,
                  m_lockedSprite)
};

} // namespace Pemlo
