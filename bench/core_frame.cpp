// Frame overhead of the object model: idle components and template instantiation.
#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Times two costs of the object model by stepping a test harness. One benchmark steps many objects
// that each carry an Idle, whose empty OnFrame leaves only the engine's own work per component.
// The other copies, destroys and steps a fifty-object tree whose link fields point back into the
// template.
class Idle : public engine::Component {
    ENGINE_OBJECT(Idle, engine::Component, "bench::Idle")
public:
    void OnFrame() override {}
    int value = 0;
    engine::Ref<engine::Transform> link;

private:
    ENGINE_FIELDS(value, link)
};

void FrameWithIdleComponents(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::testing::Harness harness;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        harness.CreateObject("Idle")->AddComponent<Idle>();
    }
    // One untimed step keeps first-frame work on the new components out of the figures.
    harness.Step();
    for (auto _ : state) {
        harness.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithIdleComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void InstantiateFiftyObjectTemplate(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::testing::Harness harness;
    engine::GameObject* root = harness.CreateObject("Template");
    engine::Transform* parent = &root->GetTransform();
    // Starts at 1 because the root is the first of the fifty. Every seventh part hangs from the
    // root again: 1 to 6 form one chain, 7 to 13 the next.
    for (int i = 1; i < 50; ++i) {
        engine::GameObject* child =
            harness.CreateObject("Part", (i % 7 == 0) ? &root->GetTransform() : parent);
        auto* idle = child->AddComponent<Idle>();
        idle->link = engine::Ref<engine::Transform>(parent);
        parent = &child->GetTransform();
    }
    root->SetActive(false);
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(*root);
        benchmark::DoNotOptimize(copy);
        engine::Destroy(copy);
        // Timed as well, so each iteration covers the copy, the destroy and one frame.
        harness.Step();
    }
}
BENCHMARK(InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

} // namespace
