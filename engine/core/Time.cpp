/*
 * Holds one process-wide clock that the frame loop advances and other code reads. BeginFrame moves
 * the scaled and unscaled times on once per frame. BeginFixedStep and EndFixedStep must bracket
 * each fixed step, because the flag between them changes what DeltaTime answers.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kFixedStep = 0.02; // 50 Hz
// Longest time one frame may add: after a 2 s stall the clocks advance by a third of a second.
constexpr double kMaxDelta = 1.0 / 3.0;

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    std::uint64_t frame = 0;
    std::uint64_t fixedSteps = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

TimeState& State() {
    static TimeState state;
    return state;
}

} // namespace

float Time::DeltaTime() {
    // The fixed step is scaled here, unlike in FixedDeltaTime: at scale 0.5 this gives 0.01.
    return State().inFixedStep ? static_cast<float>(kFixedStep) * State().scale : State().delta;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDelta;
}
double Time::TimeSinceStart() {
    return State().time;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return State().realtime;
}
float Time::FixedDeltaTime() {
    return static_cast<float>(kFixedStep);
}
float Time::TimeScale() {
    return State().scale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so scaled time can stop but not run backwards.
    State().scale = std::max(0.0f, scale);
}
std::uint64_t Time::FrameCount() {
    return State().frame;
}
std::uint64_t Time::FixedStepCount() {
    return State().fixedSteps;
}
int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}

void Time::Reset() {
    State() = TimeState{};
}

void Time::BeginFrame(double unscaledDelta, double realtime) {
    TimeState& s = State();
    const double delta = std::clamp(unscaledDelta, 0.0, kMaxDelta);
    s.frame += 1;
    // Stored without the clamp, so it can move ahead of unscaledTime after a stall.
    s.realtime = realtime;
    s.unscaledDelta = static_cast<float>(delta);
    s.unscaledTime += delta;
    s.delta = static_cast<float>(delta * s.scale);
    s.time += delta * s.scale;
}

void Time::BeginFixedStep() {
    State().inFixedStep = true;
    State().fixedSteps += 1;
}

void Time::EndFixedStep() {
    State().inFixedStep = false;
}

} // namespace engine
