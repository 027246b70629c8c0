/*
 * Keeps one paged view alive for the current language. BuildPage instantiates the view,
 * initialises its VideoScrollSnap and remembers it; a language change destroys that view and runs
 * BuildPage again. Language events arrive only while the handler is enabled, whereas the first
 * build happens at creation.
 */
#include "app/core/video/VideoPageHandler.h"

#include "app/core/language/Event_OnLanguageChanged.h"
#include "app/core/video/VideoScrollSnap.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(VideoPageHandler)

void VideoPageHandler::OnCreated() {
    SceneSingleton::OnCreated();
    BuildPage();
}

void VideoPageHandler::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &VideoPageHandler::OnLanguageChanged);
}

void VideoPageHandler::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &VideoPageHandler::OnLanguageChanged);
}

// Null until a build succeeds, and again when a rebuild after a language change fails.
VideoScrollSnap* VideoPageHandler::currentVideoScrollSnapInstance() const {
    return m_currentVideoScrollSnapInstance.Get();
}

void VideoPageHandler::EnableBackground(bool enable) {
    if (m_currentVideoScrollSnapInstance) {
        m_currentVideoScrollSnapInstance->EnableBackground(enable);
    }
}

void VideoPageHandler::BuildPage() {
    if (!m_videoScrollSnapPrefab || !m_videoScrollSnapPrefab->Root() || !m_spawnTransform) {
        engine::Log::Error("VideoPageHandler: the scroll-view template or the spawn transform is "
                           "missing; the video library stays empty");
        return;
    }
    engine::GameObject* view =
        engine::Instantiate(*m_videoScrollSnapPrefab->Root(), m_spawnTransform.Get());
    auto* snap = view ? view->GetComponent<VideoScrollSnap>() : nullptr;
    if (!snap) {
        engine::Log::Error("VideoPageHandler: the scroll-view template has no "
                           "Pemlo::VideoScrollSnap");
        return;
    }
    snap->Init();
    // Remembered only after Init has returned, so callers that ask for the current view during
    // Init do not get this one.
    m_currentVideoScrollSnapInstance = engine::Ref<VideoScrollSnap>(snap);
    // First among its siblings, the view is drawn beneath the other children of the spawn
    // transform.
    view->GetTransform().SetAsFirstSibling();
}

void VideoPageHandler::OnLanguageChanged(const Event_OnLanguageChanged&) {
    if (m_currentVideoScrollSnapInstance) {
        engine::Destroy(&m_currentVideoScrollSnapInstance->GetGameObject());
        // Cleared before the rebuild, because BuildPage can return early and would otherwise leave
        // the reference on the destroyed view.
        m_currentVideoScrollSnapInstance.Reset();
    }
    BuildPage();
}

} // namespace Pemlo
