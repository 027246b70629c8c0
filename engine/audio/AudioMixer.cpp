/*
 * Keeps a table of voices and sums the playing ones into stereo float blocks. Control calls look a
 * voice up by id and change its state under one mutex; Mix holds the same mutex for a whole block,
 * so a change lands between blocks and not inside one. Each playing voice is rendered alone into a
 * scratch buffer, recorded in its history ring, then added to the output. The mixer clock counts
 * mixed frames and indexes those rings, which lets RecentSamples line a voice up with the latest
 * output even if it was silent for a while.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint64_t kIndexMask = 0xFFFFFFFFu;

// NaN and infinities become 0, since std::clamp would let a NaN through into the sum.
float Clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

} // namespace

// One slot of the table. It stays in place after its voice is destroyed and is handed out again by
// CreateVoice.
struct AudioMixer::Voice {
    std::uint32_t generation = 0;
    bool alive = false;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    VoiceState state = VoiceState::Stopped;
    // Counted in whole stereo frames, so the left sample sits at index position * 2.
    long long position = 0;
    // Part of a frame not yet played when the pitch is not 1, in units of 2^-32 frames.
    std::uint32_t fraction = 0;
    // Ring of channel-0 contributions indexed by mixer clock; empty until first played.
    std::vector<float> history;
    // Clock value just past the last frame recorded; the voice counts as silent from there on.
    std::uint64_t historyEnd = 0;

    // Generation in the high 32 bits, slot number plus one in the low 32, so no id is 0. Slot 0 in
    // generation 1 gives 4294967297.
    VoiceId Id(std::size_t index) const {
        return (static_cast<std::uint64_t>(generation) << 32) | (index + 1);
    }
    long long Frames() const { return clip ? clip->FrameCount() : 0; }
    void Rewind() {
        position = 0;
        fraction = 0;
    }
};

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

// The caller must hold the mutex, and the pointer is good only while it does. An id fails if its
// slot is out of range, dead, or reused under another generation.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    const std::uint64_t slot = id & kIndexMask;
    if (slot == 0 || slot > m_voices.size()) {
        return nullptr;
    }
    Voice& voice = *m_voices[slot - 1];
    return voice.alive && voice.generation == (id >> 32) ? &voice : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

VoiceId AudioMixer::CreateVoice() {
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        Voice& voice = *m_voices[i];
        if (!voice.alive) {
            // Read before the reset below wipes it; raising it is what keeps ids of the slot's
            // former voice dead. On wrap-around it skips 0.
            const std::uint32_t generation = voice.generation + 1;
            voice = Voice{};
            voice.generation = generation == 0 ? 1 : generation;
            voice.alive = true;
            return voice.Id(i);
        }
    }
    auto voice = std::make_unique<Voice>();
    voice->generation = 1;
    voice->alive = true;
    m_voices.push_back(std::move(voice));
    return m_voices.back()->Id(m_voices.size() - 1);
}

void AudioMixer::DestroyVoice(VoiceId id) {
    // Large buffers are freed after the lock so the audio callback is not kept waiting.
    std::shared_ptr<const AudioClip> clip;
    std::vector<float> history;
    {
        std::lock_guard lock(m_mutex);
        Voice* voice = Find(id);
        if (voice == nullptr) {
            return;
        }
        clip = std::move(voice->clip);
        history = std::move(voice->history);
        // The generation stays as it is: the cleared flag rejects the old id until the slot is
        // reused, and the raised generation does so afterwards.
        voice->alive = false;
        voice->state = VoiceState::Stopped;
    }
}

bool AudioMixer::IsVoice(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    return Find(id) != nullptr;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(),
                                          [](const auto& voice) { return voice->alive; }));
}

void AudioMixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    // Decoded here, on the main thread, before the mixer thread can see it.
    if (clip) {
        clip->Decode();
    }
    {
        std::lock_guard lock(m_mutex);
        Voice* voice = Find(id);
        if (voice == nullptr) {
            return;
        }
        std::swap(voice->clip, clip);
        voice->state = VoiceState::Stopped;
        voice->Rewind();
    }
    // `clip` now holds the previous clip, released outside the lock.
}

std::shared_ptr<const AudioClip> AudioMixer::Clip(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = Find(id);
    return voice ? voice->clip : nullptr;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(m_mutex);
    if (Voice* voice = Find(id)) {
        voice->volume = Clamp01(volume);
    }
}

float AudioMixer::Volume(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = Find(id);
    return voice ? voice->volume : 0.0f;
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(m_mutex);
    if (Voice* voice = Find(id)) {
        voice->loop = loop;
    }
}

bool AudioMixer::Loop(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = Find(id);
    return voice && voice->loop;
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(m_mutex);
    if (Voice* voice = Find(id)) {
        // Pitch 0 is allowed: the voice stays in the playing state and holds its current frame.
        voice->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
    }
}

float AudioMixer::Pitch(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = Find(id);
    return voice ? voice->pitch : 1.0f;
}

void AudioMixer::PlayFrom(VoiceId id, long long frame) {
    // The history ring is made before taking the lock so the audio callback never waits on it.
    std::vector<float> history;
    // This check takes and releases the lock by itself, so the voice may change before the lock
    // below; everything is looked up and tested again there.
    if (!HasHistory(id)) {
        history.assign(kHistoryFrames, 0.0f);
    }
    std::lock_guard lock(m_mutex);
    Voice* voice = Find(id);
    if (voice == nullptr || !voice->clip) {
        return;
    }
    if (voice->history.empty() && !history.empty()) {
        voice->history = std::move(history);
        // The new ring is all zeros, which is right for every frame mixed so far, so it counts as
        // recorded up to now.
        voice->historyEnd = m_clock;
    }
    voice->Rewind();
    // An empty clip has no last frame, and the inner max keeps the upper bound at 0.
    voice->position = std::clamp(frame, 0LL, std::max(0LL, voice->Frames() - 1));
    voice->state = VoiceState::Playing;
}

bool AudioMixer::HasHistory(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = Find(id);
    // A dead id answers true so that PlayFrom does not allocate a ring nobody would use.
    return voice == nullptr || !voice->history.empty();
}

void AudioMixer::Pause(VoiceId id) {
    std::lock_guard lock(m_mutex);
    Voice* voice = Find(id);
    if (voice != nullptr && voice->state == VoiceState::Playing) {
        voice->state = VoiceState::Paused;
    }
}

void AudioMixer::UnPause(VoiceId id) {
    std::lock_guard lock(m_mutex);
    Voice* voice = Find(id);
    if (voice != nullptr && voice->state == VoiceState::Paused) {
        voice->state = VoiceState::Playing;
    }
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(m_mutex);
    if (Voice* voice = Find(id)) {
        voice->state = VoiceState::Stopped;
        voice->Rewind();
    }
}

VoiceState AudioMixer::State(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = Find(id);
    return voice ? voice->state : VoiceState::Stopped;
}

long long AudioMixer::Position(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = Find(id);
    return voice ? voice->position : 0;
}

void AudioMixer::SetPosition(VoiceId id, long long frame) {
    std::lock_guard lock(m_mutex);
    if (Voice* voice = Find(id)) {
        const long long last = std::max(0LL, voice->Frames() - 1);
        voice->position = std::clamp(frame, 0LL, last);
        // A seek lands exactly on a frame, so a leftover part from resampling must not shift it.
        voice->fraction = 0;
    }
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(m_mutex);
    m_masterVolume = Clamp01(volume);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(m_mutex);
    return m_masterVolume;
}

std::uint64_t AudioMixer::MixedFrames() const {
    std::lock_guard lock(m_mutex);
    return m_clock;
}

// Voices are summed unclamped and the limit is applied once at the end, so loud voices can still
// cancel each other. Stopped and paused voices are skipped and keep their position.
void AudioMixer::Mix(float* out, int frames) {
    if (out == nullptr || frames <= 0) {
        return;
    }
    std::lock_guard lock(m_mutex);
    const std::size_t count = static_cast<std::size_t>(frames) * 2;
    std::fill(out, out + count, 0.0f);
    for (auto& voice : m_voices) {
        if (voice->alive && voice->state == VoiceState::Playing) {
            MixVoice(*voice, out, frames);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const float value = m_masterVolume == 1.0f ? out[i] : out[i] * m_masterVolume;
        out[i] = std::clamp(value, -1.0f, 1.0f);
    }
    // Advanced after the voices, which take the old value as the clock of the block's first frame.
    // It also moves when nothing plays, and that is how a voice's silent gap is noticed later.
    m_clock += static_cast<std::uint64_t>(frames);
}

// Renders into scratch first because the history needs this voice alone, before the master volume.
// One block may take several runs when a clip loops; what is left after a clip ends stays zero and
// is recorded as silence.
void AudioMixer::MixVoice(Voice& voice, float* out, int frames) {
    ClearHistoryGap(voice);
    m_scratch.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    int written = 0;
    while (written < frames && voice.state == VoiceState::Playing) {
        float* target = m_scratch.data() + static_cast<std::ptrdiff_t>(written) * 2;
        // After a pitch change back to 1 the position may still lie between two frames. Such a
        // voice keeps interpolating, as a jump to a whole frame would shift the sound.
        const bool plain = voice.pitch == 1.0f && voice.fraction == 0;
        written += plain ? MixRun(voice, target, frames - written)
                         : MixResampled(voice, target, frames - written);
    }
    RecordHistory(voice, m_scratch.data(), frames);
    for (std::size_t i = 0; i < m_scratch.size(); ++i) {
        out[i] += m_scratch[i];
    }
}

// Copies up to the end of the clip at most and returns the frames written. A looping clip of 1000
// frames at position 900, asked for 512, gives 100 and rewinds; MixVoice then asks for the other
// 412.
int AudioMixer::MixRun(Voice& voice, float* out, int frames) {
    const long long total = voice.Frames();
    const int run = static_cast<int>(std::min<long long>(frames, total - voice.position));
    const float* in = voice.clip->Samples().data() + voice.position * 2;
    const float volume = voice.volume;
    for (int i = 0; i < 2 * run; ++i) {
        out[i] = in[i] * volume;
    }
    voice.position += run;
    if (voice.position >= total) {
        EndOfClip(voice);
    }
    return std::max(run, 0);
}

// Steps through the clip at the voice's pitch, blending each pair of neighbouring frames linearly.
// Unlike MixRun it wraps a looping clip itself, so it returns early only when a clip that does not
// loop ends.
int AudioMixer::MixResampled(Voice& voice, float* out, int frames) {
    constexpr double kOne = 4294967296.0;
    const long long total = voice.Frames();
    const float* in = voice.clip->Samples().data();
    // Fixed point keeps the step chain to integer adds; locals keep it in registers.
    long long position = voice.position;
    std::uint64_t fraction = voice.fraction;
    // Clip frames per output frame in units of 2^-32. Pitch 1.5 gives 6442450944: the first step
    // from 0 moves one frame and leaves a fraction of one half.
    const auto step = static_cast<std::uint64_t>(std::llround(voice.pitch * kOne));
    const float volume = voice.volume;
    const bool loop = voice.loop;
    int i = 0;
    while (i < frames) {
        // The last frame blends into the first when looping, which avoids a step at the seam;
        // otherwise it blends with itself.
        const long long next = position + 1 < total ? position + 1 : loop ? 0 : position;
        const auto frac = static_cast<float>(static_cast<double>(fraction) / kOne);
        for (int c = 0; c < 2; ++c) {
            const float a = in[position * 2 + c];
            const float b = in[next * 2 + c];
            out[2 * i + c] = (a + (b - a) * frac) * volume;
        }
        ++i;
        fraction += step;
        position += static_cast<long long>(fraction >> 32);
        fraction &= 0xFFFFFFFFu;
        if (position >= total) {
            if (!loop) {
                EndOfClip(voice);
                // Returns without storing the locals, which would undo the rewind EndOfClip has
                // just done.
                return i;
            }
            // A high pitch can pass a short clip's end more than once in a step, so this is a
            // remainder: with 3 frames, position 7 becomes 1. The fraction is kept, so the loop
            // stays in time.
            position %= total;
        }
    }
    voice.position = position;
    voice.fraction = static_cast<std::uint32_t>(fraction);
    return i;
}

// An empty clip stops even when looping; each run would write 0 frames and MixVoice would never
// leave its loop.
void AudioMixer::EndOfClip(Voice& voice) {
    voice.Rewind();
    if (!voice.loop || voice.Frames() == 0) {
        voice.state = VoiceState::Stopped;
    }
}

// Zeroes the ring for frames mixed while the voice was not playing, before new ones are recorded.
// With the end at 1000 and the clock at 3000, frames 1000 to 2999 are cleared; without this, old
// sound would show up there. A gap longer than the ring clears it once.
void AudioMixer::ClearHistoryGap(Voice& voice) {
    if (voice.history.empty() || voice.historyEnd >= m_clock) {
        return;
    }
    const std::uint64_t gap = std::min<std::uint64_t>(m_clock - voice.historyEnd, kHistoryFrames);
    for (std::uint64_t f = m_clock - gap; f < m_clock; ++f) {
        voice.history[f % kHistoryFrames] = 0.0f;
    }
    voice.historyEnd = m_clock;
}

void AudioMixer::RecordHistory(Voice& voice, const float* out, int frames) {
    if (voice.history.empty()) {
        return;
    }
    for (int i = 0; i < frames; ++i) {
        // Only the left sample is kept, after the voice's volume.
        voice.history[(m_clock + static_cast<std::uint64_t>(i)) % kHistoryFrames] = out[2 * i];
    }
    voice.historyEnd = m_clock + static_cast<std::uint64_t>(frames);
}

bool AudioMixer::RecentSamples(VoiceId id, std::span<float> out) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = Find(id);
    if (voice == nullptr) {
        std::fill(out.begin(), out.end(), 0.0f);
        return false;
    }
    const std::uint64_t count = std::min<std::uint64_t>(out.size(), kHistoryFrames);
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t skip = out.size() - count;
    for (std::uint64_t k = 0; k < count; ++k) {
        // Fewer frames have been mixed than were asked for, so the start stays zero. At clock 100
        // with 256 asked, the first 156 values are zeros.
        if (m_clock < count - k) {
            continue;
        }
        const std::uint64_t frame = m_clock - (count - k);
        // Slots at or past the voice's end may still hold older sound, as the gap is cleared only
        // when the voice is next mixed; they read as zero here.
        if (!voice->history.empty() && frame < voice->historyEnd) {
            out[skip + k] = voice->history[frame % kHistoryFrames];
        }
    }
    return true;
}

} // namespace engine
