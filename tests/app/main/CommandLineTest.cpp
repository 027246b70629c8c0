// Runs the app binary itself with command lines a person might type.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

// The exit code stays -1 when the pipe cannot be opened or the command does not exit normally; the
// output holds stdout and stderr together.
struct AppRun {
    int exitCode = -1;
    std::string output;
};

// The arguments reach the shell as written, so callers must quote values that contain spaces or
// are empty.
AppRun RunApp(const std::string& arguments) {
    const std::string command = std::string("'") + PEMLO_APP_BINARY + "' " + arguments + " 2>&1";
    AppRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // A line longer than the buffer arrives in pieces that are joined here. Reading to the end
    // before pclose keeps the app from blocking on a full pipe.
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        run.output += buffer.data();
    }
    // pclose returns a wait status and not the exit code itself; on Linux, exit code 1 arrives as
    // 256, so the macros unpack it.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct FramesCase {
    const char* value;
    bool accepted;
};

// gtest finds this by argument-dependent lookup and prints the case with it instead of its raw
// bytes.
void PrintTo(const FramesCase& c, std::ostream* os) {
    *os << "--frames=" << c.value;
}

class FramesArgumentTest : public ::testing::TestWithParam<FramesCase> {};

TEST_P(FramesArgumentTest, RunsOrRefusesWithAMessage) {
    const FramesCase& c = GetParam();
    // Quoted, so the empty value reaches the app as "--frames=".
    const AppRun run = RunApp(std::string("--headless '--frames=") + c.value + "'");
    if (c.accepted) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The refusal message contains the option's name, so its absence shows that no refusal was
        // printed.
        EXPECT_EQ(run.output.find("--frames="), std::string::npos) << run.output;
    } else {
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("--frames= needs a whole number of frames"), std::string::npos)
            << run.output;
        // The quotes show where the value begins and ends: " 5" must be reported as got ' 5' and
        // the empty value as got ''.
        EXPECT_NE(run.output.find(std::string("got '") + c.value + "'"), std::string::npos)
            << run.output;
    }
}

// Only plain digits pass; a sign, a leading space, a trailing letter and nothing at all are
// refused, and so is a number too large for 64 bits.
INSTANTIATE_TEST_SUITE_P(Table, FramesArgumentTest,
                         ::testing::Values(FramesCase{"-1", false}, FramesCase{"abc", false},
                                           FramesCase{"99999999999999999999999", false},
                                           FramesCase{"", false}, FramesCase{"12x", false},
                                           FramesCase{" 5", false}, FramesCase{"+5", false},
                                           FramesCase{"1", true}, FramesCase{"3", true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct PackSceneCase {
    const char* scene;
    bool opens;
    const char* says;
};

void PrintTo(const PackSceneCase& c, std::ostream* os) {
    *os << "--scene=" << c.scene;
}

class PackSceneArgumentTest : public ::testing::TestWithParam<PackSceneCase> {};

// A content address opens a pack's scene (a game's test scene) straight from the command line,
// downloading the pack from the build's content folder into a cache of the test's own.
TEST_P(PackSceneArgumentTest, OpensThePacksSceneOrFailsWithAMessage) {
    const PackSceneCase& c = GetParam();
    // mkdtemp writes the unique name over the X's, so this has to be a writable array. Each case
    // thus starts with an empty cache.
    char folder[] = "/tmp/pemlo-pack-scene-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const AppRun run = RunApp(std::string("--headless --frames=300 --set content.cache=") + folder +
                              "/cache '--scene=" + c.scene + "'");
    // Nothing below reads the folder, so it can go as soon as the app has ended.
    std::filesystem::remove_all(folder);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    if (c.opens) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    } else {
        // Exactly 1, so a run ended by a signal does not pass for an orderly refusal.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("cannot be opened"), std::string::npos) << run.output;
    }
}

// A bare scene name such as Scene_CleanUp opens as well as a full address. The failing rows cover
// an unknown folder, an unknown name and a known game folder without that scene, which has a
// message of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, PackSceneArgumentTest,
    ::testing::Values(
        PackSceneCase{"cleanup/scenes/Scene_RopePrototype.json", true,
                      "Opened the pack scene 'Scene_RopePrototype'"},
        PackSceneCase{"cleanup/scenes/Scene_TubePrototype.json", true,
                      "Opened the pack scene 'Scene_TubePrototype'"},
        PackSceneCase{"Scene_CleanUp", true, "Opened the pack scene 'Scene_CleanUp'"},
        PackSceneCase{"nowhere/scenes/Scene_Nothing.json", false,
                      "neither built in nor in the folder of a game of the catalogue"},
        PackSceneCase{"Scene_Nothing", false,
                      "neither built in nor in the folder of a game of the catalogue"},
        PackSceneCase{"cleanup/scenes/Scene_Missing.json", false,
                      "'cleanup/scenes/Scene_Missing.json' is in no cached pack"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
