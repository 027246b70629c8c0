#pragma once

#include "app/core/save/SaveData_v01.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Pemlo::test {

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// An app over a small resource folder (a catalogue with a carousel of three, the four audio
// channels and one music clip), with a data folder that survives restarts.
class SaveFixture : public ::testing::Test {
protected:
    SaveFixture();
    ~SaveFixture() override;

    // Starts the app (again): a new process as far as the save record knows, over the same files.
    void Start(const std::vector<std::uint8_t>* fileBefore = nullptr);
    void Stop() { harness.reset(); }
    std::filesystem::path SavePath() const { return dataFolder.Path() / "SaveData_v01.sav"; }
    engine::testing::LogCapture& Log() { return harness->Log(); }

    engine::testing::TempFolder resources{"pemlo-save-res"};
    engine::testing::TempFolder dataFolder{"pemlo-save-data"};
    std::unique_ptr<engine::testing::Harness> harness;
};

} // namespace Pemlo::test
