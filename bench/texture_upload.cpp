// Painting a small rectangle of a 2048x2048 texture and uploading it, once per frame.

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Compares repainting part of a large texture with touching one byte and paying for all of it.
// Both benchmarks start from a Setup whose texture is already filled and on the device, so only
// later changes are timed.
constexpr int kSize = 2048;

struct Setup {
    // Declared before the texture, so it is destroyed after the texture's reference is dropped.
    std::unique_ptr<engine::RenderDevice> device;
    std::shared_ptr<engine::Texture2D> texture;

    Setup() {
        std::string error;
        device = engine::RenderDevice::CreateHeadless(64, 64, error);
        texture = engine::Texture2D::Create(kSize, kSize, "canvas");
        texture->Fill(engine::Color32(255, 255, 255, 255));
        texture->GpuTexture(*device);
    }
};

void BM_DirtyRectangleUpload(benchmark::State& state) {
    Setup setup;
    const int side = static_cast<int>(state.range(0));
    const std::vector<engine::Color32> brush(static_cast<std::size_t>(side) * side,
                                             engine::Color32(200, 30, 30, 255));
    int step = 0;
    for (auto _ : state) {
        // The remainder keeps the rectangle inside the texture: with side 64, step 21 gives x =
        // 2037 % 1984 = 53 and y = 1113.
        const int x = (step * 97) % (kSize - side);
        const int y = (step * 53) % (kSize - side);
        setup.texture->SetPixels32({x, y, side, side}, brush);
        setup.texture->Apply();
        ++step;
    }
    // Four bytes per pixel, so side 16 counts 1024 bytes a pass.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(side) * side * 4);
}
BENCHMARK(BM_DirtyRectangleUpload)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// For comparison: what a whole-texture upload per frame would cost.
void BM_WholeTextureUpload(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        // Flipping one bit makes the data differ on every pass, while the byte count below is the
        // full 16 MiB.
        setup.texture->MutableRawData()[0] ^= 1;
        setup.texture->Apply();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSize) * kSize * 4);
}
BENCHMARK(BM_WholeTextureUpload)->Unit(benchmark::kMillisecond);

} // namespace
