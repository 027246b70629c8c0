#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>

namespace Pemlo {

class Event_OnLanguageChanged;
class VideoScrollSnap;

// The video library scene's owner of the paged view: builds it at creation and again, in the
// new language, after every language change. `videoPlaying` is set from a thumbnail's press
// until its player closes (or the gate opens instead); presses meanwhile are ignored.
class VideoPageHandler : public Kavri::SceneSingleton<VideoPageHandler> {
    ENGINE_OBJECT(VideoPageHandler, Kavri::SceneSingleton<VideoPageHandler>,
                  "Pemlo::VideoPageHandler")
public:
    bool videoPlaying() const { return m_videoPlaying; }
    void setVideoPlaying(bool playing) { m_videoPlaying = playing; }
    void EnableBackground(bool enable);
    VideoScrollSnap* currentVideoScrollSnapInstance() const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void BuildPage();
    void OnLanguageChanged(const Event_OnLanguageChanged& evt);

    std::shared_ptr<engine::Template> m_videoScrollSnapPrefab;
    engine::Ref<engine::Transform> m_spawnTransform;
    ENGINE_FIELDS(m_videoScrollSnapPrefab, m_spawnTransform)

    // Runtime.
    engine::Ref<VideoScrollSnap> m_currentVideoScrollSnapInstance;
    bool m_videoPlaying = false;
};

} // namespace Pemlo
