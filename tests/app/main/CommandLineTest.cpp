// Runs the app binary itself with command lines a person might type.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

struct AppRun {
    int exitCode = -1;
    std::string output;
};

AppRun RunApp(const std::string& arguments) {
    const std::string command = std::string("'") + PEMLO_APP_BINARY + "' " + arguments + " 2>&1";
    AppRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct FramesCase {
    const char* value;
    bool accepted;
};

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
        EXPECT_EQ(run.output.find("--frames="), std::string::npos) << run.output;
    } else {
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("--frames= needs a whole number of frames"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(std::string("got '") + c.value + "'"), std::string::npos)
            << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FramesArgumentTest,
                         ::testing::Values(FramesCase{"-1", false}, FramesCase{"abc", false},
                                           FramesCase{"99999999999999999999999", false},
                                           FramesCase{"", false}, FramesCase{"12x", false},
                                           FramesCase{" 5", false}, FramesCase{"+5", false},
                                           FramesCase{"1", true}, FramesCase{"3", true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
