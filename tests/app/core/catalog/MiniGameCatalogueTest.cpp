/*
 * Checks the game catalogue twice: the built-in one against the games.csv table, and a small
 * written one for its look-up rules. The first fixture starts the default harness and takes the
 * catalogue it provides. The second writes its own JSON into a temporary folder, starts the
 * harness on that folder and then asks for the instance. Most look-ups answer a value even on a
 * miss, so the tests tell a miss by the NONE type and by what the harness log holds.
 */
#include "app/core/catalog/SO_MiniGameData.h"
#include "engine/services/localization/Localization.h"
#include "engine/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace Pemlo::test {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// games.csv: value,type,label,animal,English,Spanish,Indonesian,Portuguese (no quoted fields).
struct GameRow {
    // The number behind the EMiniGame value; the test casts it and compares the resulting name
    // with the type column.
    int value = 0;
    std::string type, label;
    std::map<std::string, std::string> titles;
};

// Splits each line after the header at its commas. A file that cannot be opened gives no rows,
// which the caller's row count then catches.
std::vector<GameRow> ReadGamesTable() {
    std::ifstream file(PEMLO_SOURCE_DATA_DIR "/../content/tables/games.csv");
    std::vector<GameRow> rows;
    std::string line;
    // The header has to go first, since std::stoi would throw on its column name.
    std::getline(file, line);
    while (std::getline(file, line)) {
        std::vector<std::string> cells;
        std::stringstream stream(line);
        for (std::string cell; std::getline(stream, cell, ',');) {
            cells.push_back(cell);
        }
        // Splitting with getline gives no cell for an empty last column: "a,b," yields two cells,
        // not three. Padding to 8 keeps the fixed indexes up to 7 valid, and a missing title
        // becomes an empty string.
        cells.resize(8);
        // Cell 3, the animal, is read but not kept. std::stoi throws if the first cell does not
        // start with a number, so a blank line in the table ends the test with an exception.
        rows.push_back({std::stoi(cells[0]),
                        cells[1],
                        cells[2],
                        {{"English", cells[4]},
                         {"Spanish", cells[5]},
                         {"Indonesian", cells[6]},
                         {"Portuguese", cells[7]}}});
    }
    return rows;
}

// The built-in catalogue, as the app finds it.
class BuiltInCatalogueTest : public ::testing::Test {
protected:
    // Declared before the catalogue because members are initialised in this order: the harness
    // must be up when GetInstance runs, and it is destroyed after the catalogue pointer is
    // released.
    engine::testing::Harness harness;
    std::shared_ptr<SO_MiniGameData> catalogue = SO_MiniGameData::GetInstance();
};

TEST_F(BuiltInCatalogueTest, HoldsEveryMenuEntryOfTheGamesTable) {
    ASSERT_NE(catalogue, nullptr);
    const std::vector<GameRow> rows = ReadGamesTable();
    // The fixed count keeps the loop below from passing over an empty table. A game added to the
    // table needs this number raised as well as a catalogue record.
    ASSERT_EQ(rows.size(), 16u);
    ASSERT_EQ(catalogue->miniGameDatas().size(), rows.size());
    for (const GameRow& row : rows) {
        SCOPED_TRACE(row.type);
        const auto type = static_cast<EMiniGame>(row.value);
        EXPECT_EQ(MiniGameName(type), row.type);
        const SMiniGameData data = catalogue->GetMiniGameData(type);
        // A missing record comes back as an empty one of type NONE, so this line is what notices a
        // game the catalogue lacks.
        EXPECT_EQ(data.type, type);
        EXPECT_EQ(data.assetLabel.labelString, row.label);
        EXPECT_NE(data.icon, nullptr);
        // The video library is a scene of the app, not of a pack.
        EXPECT_EQ(data.sceneAssetReference.IsSet(), type != EMiniGame::VIDEO);
        for (const auto& [language, title] : row.titles) {
            std::string text;
            EXPECT_TRUE(
                engine::Localization::TryGetTranslation(data.titleTextPath, text, language));
            EXPECT_EQ(text, title) << language;
            // The image path goes through the same translation look-up as the title, so each
            // language can name its own picture; only the folder and the type prefix are fixed
            // here.
            EXPECT_TRUE(
                engine::Localization::TryGetTranslation(data.titleImagePath, text, language));
            EXPECT_THAT(text, ::testing::StartsWith("media/images/titles/" + row.type + "_"));
        }
    }
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

// The clip names carry the language as a suffix: _SPA, _INDO or _POR, and none for English. A clip
// put in the wrong language's field therefore fails here.
TEST_F(BuiltInCatalogueTest, TitleVoiceOversSpeakTheirLanguage) {
    for (const SMiniGameData& data : catalogue->miniGameDatas()) {
        if (data.type == EMiniGame::PLANTING) {
            continue; // the clip table has no planting title yet
        }
        SCOPED_TRACE(MiniGameName(data.type));
        const std::string english = Kavri::AudioManager::AudioClipName(data.englishVO);
        EXPECT_THAT(english, ::testing::StartsWith("VO_TITLE_"));
        // The $ anchors the whole group, so the letters are refused only as an ending and may
        // occur inside a title.
        EXPECT_THAT(english, ::testing::Not(::testing::ContainsRegex("_(SPA|INDO|POR)$")));
        EXPECT_THAT(Kavri::AudioManager::AudioClipName(data.spanishVO),
                    ::testing::EndsWith("_SPA"));
        EXPECT_THAT(Kavri::AudioManager::AudioClipName(data.indonesianVO),
                    ::testing::EndsWith("_INDO"));
        EXPECT_THAT(Kavri::AudioManager::AudioClipName(data.portugueseVO),
                    ::testing::EndsWith("_POR"));
    }
}

TEST_F(BuiltInCatalogueTest, CarouselShowsEachEntryOnce) {
    std::vector<EMiniGame> expected;
    for (const SMiniGameData& data : catalogue->miniGameDatas()) {
        expected.push_back(data.type);
    }
    // Compares as a multiset: the order is free, but a game that is missing, extra or listed twice
    // fails.
    EXPECT_THAT(catalogue->carouselOrder(), UnorderedElementsAreArray(expected));
    // The first-start download fetches packs the catalogue names, never the video library.
    for (const std::string& label : catalogue->GetPreInstalledMiniGameLabels()) {
        EXPECT_FALSE(label.empty());
        // Each label must lead back to a record, otherwise a downloaded pack could not be tied to
        // its game.
        EXPECT_NE(catalogue->GetEnumFromLabel(label), EMiniGame::NONE);
    }
    EXPECT_EQ(catalogue->GetEnumFromLabel(""), EMiniGame::NONE);
    EXPECT_EQ(catalogue->GetEnumFromLabel("default"), EMiniGame::NONE);
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

// A small catalogue that shows the look-up rules: a label shared by two records, an exception id
// that has a record, and every availability.
constexpr const char* kFixture = R"({
  "class": "Pemlo::SO_MiniGameData", "name": "SO_MiniGameData",
  "fields": {
    "m_miniGameDatas": [
      { "name": "a", "type": "MEMORY_GAME", "availability": "PRE_INSTALLED",
        "assetLabel": { "labelString": "Shared" } },
      { "name": "b", "type": "PUZZLE", "availability": "PRE_INSTALLED_ALT",
        "assetLabel": { "labelString": "Shared" } },
      { "name": "c", "type": "COLORING", "availability": "ON_DEMAND",
        "assetLabel": { "labelString": "Coloring" } },
      { "name": "d", "type": "DRESS_UP", "availability": "NONE",
        "assetLabel": { "labelString": "Dressup" } },
      { "name": "e", "type": "ANIMAL_MAZE", "availability": "PRE_INSTALLED",
        "assetLabel": { "labelString": "AnimalMaze" } }
    ],
    "m_carouselOrder": [ "PUZZLE", "MEMORY_GAME" ],
    "m_exceptionMiniGames": [ "ANIMAL_MAZE" ],
    "m_exceptionLabels": [ "default" ]
  } })";

// Runs the catalogue on kFixture. The file is written before the harness starts on that folder,
// and the log is cleared last so the tests see only messages they cause themselves.
class CatalogueRulesTest : public ::testing::Test {
protected:
    CatalogueRulesTest() {
        folder.Write("assets/SO_MiniGameData.json", kFixture);
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        harness = std::make_unique<engine::testing::Harness>(options);
        catalogue = SO_MiniGameData::GetInstance();
        harness->Log().Clear();
    }
    // Declared first so that it is destroyed last, after the harness that uses the folder.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
    std::shared_ptr<SO_MiniGameData> catalogue;
};

TEST_F(CatalogueRulesTest, LooksUpByIdAndByLabel) {
    struct Case {
        const char* label;
        EMiniGame expected;
        bool logsError;
    };
    // "Shared" belongs to records a and b and answers MEMORY_GAME, the type of the first.
    // "default" has no record either, but it is listed in m_exceptionLabels and so answers NONE
    // without an error, unlike "Unknown".
    for (const Case& c :
         {Case{"Shared", EMiniGame::MEMORY_GAME, false},
          Case{"Coloring", EMiniGame::COLORING, false}, Case{"default", EMiniGame::NONE, false},
          Case{"coloring", EMiniGame::NONE, true}, // ordinal comparison
          Case{"Unknown", EMiniGame::NONE, true}}) {
        harness->Log().Clear();
        EXPECT_EQ(catalogue->GetEnumFromLabel(c.label), c.expected) << c.label;
        // Compared with the flag rather than just expected, so a needless error on a good label
        // fails too.
        EXPECT_EQ(
            harness->Log().Contains(LogLevel::Error, std::string("Error obtaining type from ") +
                                                         c.label + ": Mini Game does not exist"),
            c.logsError)
            << c.label;
    }

    // Sharing a label hides PUZZLE only from the label look-up; by id its own record is still
    // found.
    EXPECT_EQ(catalogue->GetMiniGameData(EMiniGame::PUZZLE).name, "b");
    // An exception id answers the empty record although a record has it, without complaint.
    harness->Log().Clear();
    // The exception list is consulted ahead of the records: record e exists, yet its name must not
    // come back.
    const SMiniGameData maze = catalogue->GetMiniGameData(EMiniGame::ANIMAL_MAZE);
    EXPECT_EQ(maze.type, EMiniGame::NONE);
    EXPECT_TRUE(maze.name.empty());
    EXPECT_FALSE(harness->Log().HasErrors());
    // NONE is no exception here: it logs and answers the empty record.
    const SMiniGameData none = catalogue->GetMiniGameData(EMiniGame::NONE);
    EXPECT_EQ(none.type, EMiniGame::NONE);
    EXPECT_TRUE(harness->Log().Contains(
        LogLevel::Error, "Error obtaining data from NONE: Mini Game does not exist"));
}

TEST_F(CatalogueRulesTest, ListsAreFreshCopies) {
    // One label per record in record order, with repeats kept and the exception game included.
    EXPECT_THAT(catalogue->GetContentLabelList(),
                ElementsAre("Shared", "Shared", "Coloring", "Dressup", "AnimalMaze"));
    // Both PRE_INSTALLED and PRE_INSTALLED_ALT count, which picks records a, b and e; ON_DEMAND
    // and NONE do not.
    EXPECT_THAT(catalogue->GetPreInstalledMiniGameLabels(),
                ElementsAre("Shared", "Shared", "AnimalMaze"));
    EXPECT_THAT(catalogue->GetUnavailableMiniGameSet(), ElementsAre(EMiniGame::DRESS_UP));
    // The order is the one written in the file, PUZZLE first, not the order of the records.
    EXPECT_THAT(catalogue->carouselOrder(), ElementsAre(EMiniGame::PUZZLE, EMiniGame::MEMORY_GAME));

    std::vector<std::string> labels = catalogue->GetContentLabelList();
    labels.clear();
    std::set<EMiniGame> unavailable = catalogue->GetUnavailableMiniGameSet();
    unavailable.insert(EMiniGame::PUZZLE);
    SMiniGameData copy = catalogue->GetMiniGameData(EMiniGame::COLORING);
    copy.name = "changed";
    EXPECT_EQ(catalogue->GetContentLabelList().size(), 5u);
    EXPECT_EQ(catalogue->GetUnavailableMiniGameSet().size(), 1u);
    EXPECT_EQ(catalogue->GetMiniGameData(EMiniGame::COLORING).name, "c");
}

} // namespace
} // namespace Pemlo::test
