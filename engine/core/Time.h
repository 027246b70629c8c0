#pragma once

#include <cstdint>

namespace engine {

// Frame time of the running app. During a fixed step DeltaTime answers the fixed step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    static std::uint64_t FixedStepCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool InFixedStep();

    // Used by the frame loop.
    static void Reset();
    static void BeginFrame(double unscaledDelta, double realtime);
    static void BeginFixedStep();
    static void EndFixedStep();
};

} // namespace engine
