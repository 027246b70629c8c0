#pragma once

#include "app/core/parents/ADownloader.h"
#include "app/core/video/SVideo.h"
#include "engine/core/Ref.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Pemlo {

// A video's row on the videos tab. Unlike a game row it neither locks the area nor waits, and
// after every end of a download or removal it measures the pack again before it shows a face.
class VideoDownloader : public ADownloader {
    ENGINE_OBJECT(VideoDownloader, ADownloader, "Pemlo::VideoDownloader")
public:
    VideoDownloader() = default;

    VideoDownloader* Init(const SVideo& video);
    // The press action: removes the video's pack when it is on the device, else downloads it.
    void DownloadVideo();

    const SVideo& video() const { return m_video; }
    std::string sizeText() const;

protected:
    void OnDownloadClicked() override;
    void OnAssetDownloaded(const EventContent_OnAssetDownload& evt) override;

private:
    engine::Ref<engine::Image> m_videoLogoImage;
    engine::Ref<engine::Text> m_downloadSizeText;
    engine::Ref<engine::LocalizedText> m_videoTitleLocalize;

    // Runtime state.
    SVideo m_video;

    ENGINE_FIELDS(m_videoLogoImage, m_downloadSizeText, m_videoTitleLocalize)
};

} // namespace Pemlo
