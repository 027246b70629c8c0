#include "engine/anim/Tween.h"
#include "engine/anim/TweenRunner.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One frame of many endless eased value tweens, the common case of a busy menu or game scene.
void BM_TweenRunnerFrame(benchmark::State& state) {
    engine::TweenRunner runner;
    float sink = 0.0f;
    for (int i = 0; i < state.range(0); ++i) {
        auto tween = std::make_shared<engine::Tween>(0.5f + 0.001f * static_cast<float>(i), nullptr,
                                                     [&sink](float v) { sink += v; });
        tween->SetEase(engine::Ease::InOutQuad);
        tween->SetLoops(engine::Tween::kEndless, engine::TweenLoop::PingPong);
        runner.Add(std::move(tween));
    }
    for (auto _ : state) {
        runner.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenRunnerFrame)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
