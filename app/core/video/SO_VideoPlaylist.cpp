/*
 * Answers which videos a language offers and whether each one's pack still has bytes to download.
 * Initialize creates the runtime marks and starts a first check; DownloadCheck then waits for one
 * size query at a time and stores each answer through SetDownloaded, where GetRuntimeVideoRef
 * finds it. The marks exist only between Initialize and UnInitialize, and an answer stored outside
 * that span is dropped. The size query is a single static function, so replacing it affects every
 * later check.
 */
#include "app/core/video/SO_VideoPlaylist.h"

#include "app/core/language/Event_OnLanguageChanged.h"
#include "engine/content/ContentSystem.h"
#include "engine/services/localization/Localization.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(SVideo)
ENGINE_REGISTER(SVideoLanguage)
ENGINE_REGISTER(SO_VideoPlaylist)

namespace {

// A function-local static is built on first use, so a query can be set even while other static
// objects are still being constructed.
SO_VideoPlaylist::DownloadSizeQuery& SizeQuery() {
    static SO_VideoPlaylist::DownloadSizeQuery query;
    return query;
}

engine::ContentHandle<std::int64_t> DownloadSize(const std::string& label) {
    if (SizeQuery()) {
        return SizeQuery()(label);
    }
    return engine::ContentSystem::GetDownloadSize(label);
}

} // namespace

void SO_VideoPlaylist::SetDownloadSizeQuery(DownloadSizeQuery query) {
    SizeQuery() = std::move(query);
}

void SO_VideoPlaylist::Initialize() {
    // The list must exist before the check starts, since SetDownloaded ignores answers while it is
    // absent.
    m_runtimeVideoRefList.emplace();
    Kavri::EventManager::AddDontDestroyListener(this, &SO_VideoPlaylist::OnLanguageChanged);
    CheckDownloadedVideos({});
}

void SO_VideoPlaylist::UnInitialize() {
    Kavri::EventManager::RemoveDontDestroyListener(this, &SO_VideoPlaylist::OnLanguageChanged);
    // Stopped checks write no more marks and do not run their callbacks.
    for (const engine::RoutineHandle& check : m_checks) {
        StopRoutine(check);
    }
    m_checks.clear();
    m_runtimeVideoRefList.reset();
}

void SO_VideoPlaylist::OnLanguageChanged(const Event_OnLanguageChanged&) {
    // The playlist is read per call; nothing is kept per language.
}

std::vector<SVideo> SO_VideoPlaylist::GetVideos() const {
    const std::string language = engine::Localization::CurrentLanguage();
    for (const SVideoLanguage& entry : m_videoLanguages) {
        if (entry.language == language) {
            return entry.videos;
        }
    }
    return {};
}

SVideo SO_VideoPlaylist::GetVideo(EVideoName videoName) const {
    for (const SVideoLanguage& entry : m_videoLanguages) {
        for (const SVideo& video : entry.videos) {
            if (video.videoName == videoName) {
                return video;
            }
        }
    }
    return {};
}

SRuntimeVideoRef SO_VideoPlaylist::GetRuntimeVideoRef(EVideoName videoName) const {
    if (m_runtimeVideoRefList) {
        for (const SRuntimeVideoRef& entry : *m_runtimeVideoRefList) {
            if (entry.videoName == videoName) {
                return entry;
            }
        }
    }
    return {};
}

void SO_VideoPlaylist::CheckDownloadedVideos(std::function<void()> callback) {
    m_checks.push_back(StartRoutine(DownloadCheck(std::move(callback))));
}

// Updates the entry of that name or appends one, so overlapping checks rewrite the same mark
// instead of adding duplicates.
void SO_VideoPlaylist::SetDownloaded(EVideoName videoName, bool isDownloaded) {
    if (!m_runtimeVideoRefList) {
        return;
    }
    for (SRuntimeVideoRef& entry : *m_runtimeVideoRefList) {
        if (entry.videoName == videoName) {
            entry.isDownloaded = isDownloaded;
            return;
        }
    }
    m_runtimeVideoRefList->push_back({videoName, isDownloaded});
}

engine::Routine SO_VideoPlaylist::DownloadCheck(std::function<void()> callback) {
    // Names first: the table is not changed at run time, but a copy keeps the walk independent
    // of anything that happens while it waits.
    std::vector<EVideoName> names;
    for (const SVideoLanguage& entry : m_videoLanguages) {
        for (const SVideo& video : entry.videos) {
            if (video.available) {
                names.push_back(video.videoName);
            }
        }
    }
    for (EVideoName name : names) {
        // The label comes from the first record of that name in any language. A name available in
        // two languages is therefore asked about twice with the same label.
        const engine::ContentHandle<std::int64_t> size =
            DownloadSize(GetVideo(name).assetLabel.labelString);
        auto answered = [size] { return size.IsDone(); };
        co_await engine::WaitUntil(answered);
        // A failed query says nothing about the cache: the video does not count as downloaded.
        SetDownloaded(name, size.Succeeded() && size.Result() <= 0);
        // Released only after the result has been read above.
        size.Release();
    }
    // Reached once every name has its answer, and also when no video is available.
    if (callback) {
        callback();
    }
}

} // namespace Pemlo
