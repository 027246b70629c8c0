// The save record's writes: the whole record through the stream form, and to its file (the
// setters that write at once do this on the main thread).
#include "app/core/save/SaveData_v01.h"
#include "engine/testing/Harness.h"
#include "framework/storage/NrbfSerializer.h"

#include <benchmark/benchmark.h>

namespace {

// A well-used record: every game measured and offline, many videos seen.
Pemlo::SaveData_v01& FilledRecord() {
    Pemlo::SaveData_v01& record = Pemlo::SaveData_v01::GetInstance();
    for (int game = 1; game <= 16; ++game) {
        const auto type = static_cast<Pemlo::EMiniGame>(game);
        record.AddToMiniGameMasterlistDicionary(type, 1000L * game);
        record.AddToDownloadedMiniGameSetOffline(type);
    }
    for (int video = 1; video <= 29; ++video) {
        record.AddToDownloadedVideoSetOffline(static_cast<Pemlo::EVideoName>(video));
    }
    return record;
}

void BM_SaveRecordToBytes(benchmark::State& state) {
    engine::testing::Harness harness;
    Pemlo::SaveData_v01& record = FilledRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kavri::NrbfSerializer::Write(record));
    }
}
BENCHMARK(BM_SaveRecordToBytes)->Unit(benchmark::kMicrosecond);

// Written to a temporary file, flushed to the disk and renamed over the old one.
void BM_SaveRecordToFile(benchmark::State& state) {
    engine::testing::Harness harness;
    Pemlo::SaveData_v01& record = FilledRecord();
    for (auto _ : state) {
        record.Save();
    }
}
BENCHMARK(BM_SaveRecordToFile)->Unit(benchmark::kMicrosecond);

} // namespace
