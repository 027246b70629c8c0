/*
 * Decides what advances the mixer: an open output device pulls from it, or Update turns frame time
 * into whole audio frames that MixForLoop mixes in chunks. Start chooses between the two once
 * SDL's audio is up. HandleEvent follows output devices coming and going, reopens the output if
 * its own device is lost, and tells subscribers through Notify.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSpectrum.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr long long kLoopChunkFrames = 1024;

} // namespace

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::~AudioSystem() {
    Shutdown();
}

void AudioSystem::Start(bool loopClock) {
    if (m_started) {
        return;
    }
    m_started = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::WarningF("Audio: SDL audio unavailable ({}); the frame loop clocks the mixer",
                      SDL_GetError());
        return;
    }
    m_sdlAudioInitialised = true;
    // SDL announces every device present at start-up as added; those are not changes.
    SDL_FlushEvent(SDL_AUDIODEVICEADDED);
    if (loopClock) {
        return;
    }
    if (WantsLoopClock()) {
        Log::Info("Audio: no sound device in use; the frame loop clocks the mixer");
        return;
    }
    m_device.Open();
}

void AudioSystem::Shutdown() {
    m_device.Close();
    if (m_sdlAudioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_sdlAudioInitialised = false;
    }
    m_started = false;
    m_pendingFrames = 0.0;
}

bool AudioSystem::WantsLoopClock() {
    const std::string clock = Settings::Get("audio.clock", "auto");
    if (clock == "loop") {
        return true;
    }
    // SDL answers null until its audio is initialised, so Start calls this afterwards; no name
    // counts as no device. The setting "device" opens one even under the dummy driver.
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string name = driver ? driver : "";
    return clock != "device" && (name.empty() || name == "dummy" || name == "disk");
}

void AudioSystem::Update(double deltaSeconds) {
    if (m_device.IsOpen() || !std::isfinite(deltaSeconds) || deltaSeconds <= 0.0) {
        return;
    }
    m_pendingFrames += std::min(deltaSeconds, kMaxUpdateSeconds) * kAudioSampleRate;
    // The small epsilon keeps steps like 1/60 s from losing a frame to rounding.
    const long long frames = static_cast<long long>(std::floor(m_pendingFrames + 1e-6));
    // The epsilon can round up: 799.9999999 pending gives 800 frames, and the clamp turns the rest
    // of about -1e-7 into 0.
    m_pendingFrames = std::max(0.0, m_pendingFrames - static_cast<double>(frames));
    MixForLoop(frames);
}

void AudioSystem::MixForLoop(long long frames) {
    while (frames > 0) {
        // 2500 frames go out as 1024, 1024 and 452, and the buffer is resized so the tap sees just
        // the samples mixed.
        const int chunk = static_cast<int>(std::min(frames, kLoopChunkFrames));
        m_buffer.resize(static_cast<std::size_t>(chunk) * kAudioChannels);
        m_mixer.Mix(m_buffer.data(), chunk);
        if (m_tap) {
            m_tap(m_buffer);
        }
        frames -= chunk;
    }
}

bool AudioSystem::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_AUDIODEVICEADDED && event.type != SDL_AUDIODEVICEREMOVED) {
        return false;
    }
    if (event.adevice.iscapture != 0) {
        return true;
    }
    AudioDeviceChange change;
    change.added = event.type == SDL_AUDIODEVICEADDED;
    // SDL puts a device index in `which` for an added device and an id only for a removed one, so
    // the ids are compared on removal alone.
    if (!change.added && m_device.IsOpen() && event.adevice.which == m_device.Id()) {
        Log::Info("Audio: the output device went away; opening the default output");
        change.reopened = m_device.Open();
    }
    Notify(change);
    return true;
}

int AudioSystem::SubscribeDeviceChange(DeviceChangeHandler handler) {
    auto handlers = std::make_shared<std::map<int, DeviceChangeHandler>>(*m_handlers);
    const int id = m_nextHandlerId++;
    handlers->emplace(id, std::move(handler));
    m_handlers = std::move(handlers);
    return id;
}

void AudioSystem::UnsubscribeDeviceChange(int id) {
    auto handlers = std::make_shared<std::map<int, DeviceChangeHandler>>(*m_handlers);
    handlers->erase(id);
    m_handlers = std::move(handlers);
}

void AudioSystem::Notify(const AudioDeviceChange& change) {
    // Subscribing and unsubscribing replace the map instead of changing it, so this copy of the
    // pointer keeps the iteration valid when a handler does either.
    const auto handlers = m_handlers;
    for (const auto& [id, handler] : *handlers) {
        if (handler) {
            handler(change);
        }
    }
}

bool AudioSystem::GetSpectrum(VoiceId voice, std::span<float> bins) const {
    if (!AudioSpectrum::IsValidBinCount(bins.size())) {
        // Called with no samples just to zero the bins and log the bad count, before that count
        // could size the vector.
        return AudioSpectrum::Compute({}, bins);
    }
    std::vector<float> samples(bins.size() * 2);
    if (!m_mixer.RecentSamples(voice, samples)) {
        std::fill(bins.begin(), bins.end(), 0.0f);
        return false;
    }
    return AudioSpectrum::Compute(samples, bins);
}

} // namespace engine
