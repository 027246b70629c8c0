#pragma once

#include "app/core/video/SRuntimeVideoRef.h"
#include "app/core/video/SVideo.h"
#include "app/core/video/SVideoLanguage.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/Routine.h"
#include "framework/runtime/SO_Loadable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pemlo {

class Event_OnLanguageChanged;

// The animal videos per language, and which of them are downloaded. The language table is set in
// the asset; the downloaded marks are refreshed by download checks, one video at a time, each
// check rewriting entries as it goes (several may overlap).
class SO_VideoPlaylist : public Kavri::SO_Loadable<SO_VideoPlaylist> {
    ENGINE_OBJECT(SO_VideoPlaylist, Kavri::SO_Loadable<SO_VideoPlaylist>, "Pemlo::SO_VideoPlaylist")
public:
    // Bytes of a label still to download; by default the content system's answer. The content
    // handler puts its own in place.
    using DownloadSizeQuery =
        std::function<engine::ContentHandle<std::int64_t>(const std::string&)>;
    static void SetDownloadSizeQuery(DownloadSizeQuery query);

    // The videos of the localisation package's current language; none when no entry has it.
    std::vector<SVideo> GetVideos() const;
    // The first record of that name in any language; the empty record when there is none.
    SVideo GetVideo(EVideoName videoName) const;
    // The video's entry, or {NONE, false}.
    SRuntimeVideoRef GetRuntimeVideoRef(EVideoName videoName) const;
    // Starts a download check; `callback` (may be empty) runs when it ends.
    void CheckDownloadedVideos(std::function<void()> callback);

    const std::vector<SVideoLanguage>& videoLanguages() const { return m_videoLanguages; }

protected:
    void Initialize() override;
    void UnInitialize() override;

private:
    engine::Routine DownloadCheck(std::function<void()> callback);
    void OnLanguageChanged(const Event_OnLanguageChanged& evt);
    void SetDownloaded(EVideoName videoName, bool isDownloaded);

    std::vector<SVideoLanguage> m_videoLanguages;
    ENGINE_FIELDS(m_videoLanguages)

    // Runtime: present while the asset is initialised.
    std::optional<std::vector<SRuntimeVideoRef>> m_runtimeVideoRefList;
    std::vector<engine::RoutineHandle> m_checks;
};

} // namespace Pemlo
