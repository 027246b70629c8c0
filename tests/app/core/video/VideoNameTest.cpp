/*
 * Pins the numbers and names of EVideoName from two sides. One test holds a hand-picked sample of
 * entries to literal numbers, and the other walks the pipeline's CSV table row by row and then
 * compares totals. A new video therefore needs an enumerator, a table row and both totals raised
 * by one.
 */
#include "app/core/video/EVideoName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace Pemlo::test {
namespace {

// The numbers are stored in save files; these must never move.
TEST(EVideoName, KeepsItsStoredNumbers) {
    struct Case {
        EVideoName video;
        int value;
        const char* name;
    };
    // The samples sit at the edges of four blocks: 1 to 29, 100 to 118, 200 to 218 and 300 to 319.
    // Filled without holes these give 29 + 19 + 19 + 20 = 87, the total the table test expects.
    for (const Case& c :
         {Case{EVideoName::NONE, 0, "NONE"},
          Case{EVideoName::VIDEO_PQT_TASMANIAN_DEVIL, 1, "VIDEO_PQT_TASMANIAN_DEVIL"},
          Case{EVideoName::VIDEO_PQT_VAMPIRE_BAT, 29, "VIDEO_PQT_VAMPIRE_BAT"},
          Case{EVideoName::VIDEO_PQT_AFRICAN_BUSH_ELEPHANT_SPA, 100,
               "VIDEO_PQT_AFRICAN_BUSH_ELEPHANT_SPA"},
          Case{EVideoName::VIDEO_PQT_ARCHER_FISH_SPA, 101, "VIDEO_PQT_ARCHER_FISH_SPA"},
          Case{EVideoName::VIDEO_PQT_VAMPIRE_BAT_SPA, 118, "VIDEO_PQT_VAMPIRE_BAT_SPA"},
          Case{EVideoName::VIDEO_PQT_KIWI_POR, 200, "VIDEO_PQT_KIWI_POR"},
          Case{EVideoName::VIDEO_PQT_VAMPIRE_BAT_POR, 218, "VIDEO_PQT_VAMPIRE_BAT_POR"},
          Case{EVideoName::VIDEO_PQT_GREEN_ANACONDA_INDO, 300, "VIDEO_PQT_GREEN_ANACONDA_INDO"},
          Case{EVideoName::VIDEO_PQT_SLOTH_INDO, 310, "VIDEO_PQT_SLOTH_INDO"},
          Case{EVideoName::VIDEO_PQT_RED_BELLIED_PIRANHA_INDO, 319,
               "VIDEO_PQT_RED_BELLIED_PIRANHA_INDO"}}) {
        EXPECT_EQ(static_cast<int>(c.video), c.value) << c.name;
        EXPECT_EQ(VideoName(c.video), c.name);
    }
    EXPECT_EQ(VideoName(static_cast<EVideoName>(30)), "30") << "the gaps hold no values";
}

// Every video of the pipeline's table has its value, and nothing else does.
TEST(EVideoName, MatchesTheVideoTable) {
    std::ifstream file(PEMLO_SOURCE_DATA_DIR "/../content/tables/videos.csv");
    std::string line;
    // The first line is dropped unread, because the loop needs a number in the first column.
    std::getline(file, line);
    std::set<int> values;
    while (std::getline(file, line)) {
        std::stringstream row(line);
        std::string value, name;
        std::getline(row, value, ',');
        std::getline(row, name, ',');
        EXPECT_EQ(VideoName(static_cast<EVideoName>(std::stoi(value))), name);
        values.insert(std::stoi(value));
    }
    // The set folds repeated numbers together, so a duplicate row or an unopened file misses 87.
    EXPECT_EQ(values.size(), 87u);
    // One more than the table: NONE has no row.
    EXPECT_EQ(EngineEnumEntries(EVideoName::NONE).size(), 88u);
}

} // namespace
} // namespace Pemlo::test
