#pragma once

#include "engine/testing/Harness.h"

#include <filesystem>

namespace Pemlo::test {

// Renders one more frame and writes the whole screen as a PNG.
bool SaveScreen(engine::testing::Harness& harness, const std::filesystem::path& file);

} // namespace Pemlo::test
