#pragma once

// What the shell's kit, gate and widget tests share: a built-in data folder of their own, a
// clip table whose clips can be told apart, touches on UI elements and event counters.

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/audio/AudioHandler.h"
#include "framework/audio/EAudioClip.h"
#include "framework/events/EventManager.h"
#include "framework/menus/SO_Menu.h"
#include "tests/app/core/ScreenTouch.h"
#include "tests/engine/audio/MediaTestKit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Pemlo::test {

// The build's data folder (the test binary sits in <build>/tests).
inline std::filesystem::path BuildDataFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "data";
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two seconds of a quiet tone, 16-bit mono; each `tone` a pitch of its own so files differ.
inline std::string ToneWav(int tone) {
    media_test::WavSpec spec;
    spec.channels = 1;
    spec.sampleRate = 22050;
    spec.data = media_test::Pcm16(media_test::Sine(200.0 + tone, 0.05, 44100, 22050, 1));
    const auto bytes = media_test::MakeWav(spec);
    return std::string(bytes.begin(), bytes.end());
}

// A clip table with every clip id on the multi-source channel "SFX" (so any number play at
// once); the ids in `distinct` get files of their own, the rest share one.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline void WriteClipTable(const std::filesystem::path& root,
                           const std::set<Kavri::AudioManager::EAudioClip>& distinct) {
    using Kavri::AudioManager::EAudioClip;
    // Its own folder: the app's media folder may be a link to the build's.
    WriteFile(root / "testclips/shared.wav", ToneWav(0));
    std::string clips;
    for (int id = 0; id < Kavri::AudioManager::kAudioClipCount; ++id) {
        const auto clip = static_cast<EAudioClip>(id);
        std::string file = "testclips/shared.wav";
        if (distinct.contains(clip)) {
            file = fmt::format("testclips/clip{}.wav", id);
            WriteFile(root / file, ToneWav(id + 1));
        }
        clips +=
            fmt::format(R"({}{{ "name": "{}", "clip": "{}", "channel": "SFX" }})",
                        clips.empty() ? "" : ", ", Kavri::AudioManager::AudioClipName(clip), file);
    }
    WriteFile(root / "assets/SO_AudioClips.json",
              R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips",
      "fields": { "channelList": [ { "channelName": "BGM", "type": "SINGLE_SOURCE_LOOP" },
                                   { "channelName": "SFX", "type": "MULTI_SOURCE" } ],
                  "clipList": [ )" +
                  clips + " ] } }");
}

// The clip ids (among `candidates`) whose clip a source of the audio handler is playing.
inline std::set<Kavri::AudioManager::EAudioClip>
PlayingClips(const std::set<Kavri::AudioManager::EAudioClip>& candidates) {
    auto& audio = Kavri::AudioManager::AudioHandler::GetInstance();
    std::set<Kavri::AudioManager::EAudioClip> playing;
    engine::GameObject* holder = audio.audioInSceneInstance.Get();
    if (!holder) {
        return playing;
    }
    for (auto* source : holder->GetComponents<engine::AudioSource>()) {
        if (!source->IsPlaying() || !source->Clip()) {
            continue;
        }
        for (auto clip : candidates) {
            const auto* entry = audio.Clip(clip);
            if (entry && entry->clip == source->Clip()) {
                playing.insert(clip);
            }
        }
    }
    return playing;
}

// Counts the events of one class through a persistent listener while it lives.
template <typename E>
class EventCounter {
public:
    EventCounter() {
        Kavri::EventManager::AddDontDestroyListener(Kavri::GenericEventAction<E>::FromFunction(
            this, [this](const E& evt) { heard.push_back(evt); }));
    }
    ~EventCounter() {
        Kavri::EventManager::RemoveDontDestroyListener(
            Kavri::GenericEventAction<E>::FromFunction(this, {}));
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count() const { return static_cast<int>(heard.size()); }
    std::vector<E> heard;
};

} // namespace Pemlo::test
