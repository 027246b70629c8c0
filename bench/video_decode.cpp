// Decoding cost of a library-sized video: 640x360 at 30 fps, VP8 in WebM, to RGBA frames.
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Times three uses of one short clip held in memory: decoding it from end to end, seeking within
// it, and building a clip object from its bytes. BenchClip supplies the clip to all three, and
// each gives up with an error if it gets null. The 90 frames last three seconds, which makes three
// keyframe groups of 30.
constexpr int kFrames = 90;

// Made once per run with the ffmpeg command line (a moving test picture, keyframe each second).
std::shared_ptr<const engine::VideoClip> BenchClip() {
    // A local static is initialised once, on the first call. A failure is kept too: later calls
    // get the same null without running ffmpeg again.
    static const std::shared_ptr<const engine::VideoClip> clip =
        []() -> std::shared_ptr<const engine::VideoClip> {
        // The process id keeps runs going on at the same time from writing to the same file.
        const auto path = std::filesystem::temp_directory_path() /
                          ("pemlo-bench-" + std::to_string(::getpid()) + ".webm");
        const std::string command =
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=s=640x360:r=30 "
            "-frames:v " +
            std::to_string(kFrames) + " -c:v libvpx -b:v 1M -g 30 \"" + path.string() + "\"";
        if (std::system(command.c_str()) != 0) {
            return nullptr;
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
        // The bytes are already in memory, so the file can go. The stream is still open here,
        // which POSIX allows.
        std::filesystem::remove(path);
        return engine::VideoClip::FromBytes(std::move(bytes), "bench.webm");
    }();
    return clip;
}

void BM_DecodeAllFrames(benchmark::State& state) {
    const auto clip = BenchClip();
    if (!clip) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    engine::VideoFrame frame;
    for (auto _ : state) {
        // A new decoder each pass starts again at the first frame, so its construction is part of
        // the time.
        engine::VideoDecoder decoder(clip);
        while (decoder.DecodeNext(frame)) {
            benchmark::DoNotOptimize(frame.rgba.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * clip->FrameCount());
}

void BM_SeekToLastFrameOfAGroup(benchmark::State& state) {
    const auto clip = BenchClip();
    if (!clip) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    // One decoder serves all passes, so its construction is not timed and each seek starts from
    // where the last read ended.
    engine::VideoDecoder decoder(clip);
    engine::VideoFrame frame;
    long long target = 29;
    for (auto _ : state) {
        // Frames 29, 59, 89: the worst case, a whole group decoded forward from its keyframe.
        decoder.SeekTo(target);
        decoder.ReadPixels(frame);
        // Goes 29, 59, 89 and then 119 % 90 = 29 again, so each seek lands in a different group
        // from the last.
        target = (target + 30) % kFrames;
    }
}

void BM_IndexClip(benchmark::State& state) {
    const auto clip = BenchClip();
    if (!clip) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    for (auto _ : state) {
        // The clip is shared and FromBytes is handed its vector by move, so each pass needs its
        // own copy. The time includes making that copy.
        std::vector<std::uint8_t> bytes = *clip->Bytes();
        benchmark::DoNotOptimize(engine::VideoClip::FromBytes(std::move(bytes), "copy"));
    }
}

BENCHMARK(BM_DecodeAllFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekToLastFrameOfAGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexClip)->Unit(benchmark::kMillisecond);

} // namespace
