#include "app/games/puzzles/match_outline/OverlapScript.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

namespace Pemlo::gametest {
namespace {

using MatchingOutline::OverlapScript;
using MatchingOutline::SMatchOutlineAssetReference;
using MatchingOutline::SSpawnPoints;

// The scatter trial over the game's own stickers, in the empty band between tray and board: in
// a roomy zone its four stickers lie apart;
// in a zone with room for one, the scatter gives up after its tries instead of spinning, and a
// first sticker that overlaps is removed alone.
TEST(OverlapScriptTest, ScattersApartOrGivesUpWhenTheZoneIsTooSmall) {
    GameSession session(EMiniGame::MATCH_OUTLINE);
    ASSERT_TRUE(session.EnterFromCarousel());
    std::vector<SMatchOutlineAssetReference> entries(4);
    const char* animals[] = {"cat", "dog", "lion", "zebra"};
    for (int i = 0; i < 4; ++i) {
        entries[i].stickerAsset.address =
            std::string("match_outline/templates/Sticker_") + animals[i] + ".json";
    }
    struct Case {
        SSpawnPoints zone;
        bool allPlaced;
    };
    const Case cases[] = {{{"roomy", -8.0f, 8.0f, -0.9f, -0.85f}, true},
                          {{"tiny", 0.0f, 0.1f, -0.9f, -0.85f}, false},
                          // On a tray sticker: even the first one overlaps.
                          {{"onTray", -7.5f, -7.4f, -3.2f, -3.1f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone.zoneName);
        engine::GameObject* holder = session.harness().CreateObject("Scatter");
        holder->SetActive(false);
        auto* scatter = holder->AddComponent<OverlapScript>();
        scatter->Configure(entries, 4, {c.zone});
        holder->SetActive(true);
        ASSERT_TRUE(session.StepUntil([scatter] { return scatter->IsDone(); }, 1200));
        session.Step(2);
        EXPECT_EQ(scatter->PlacedCount() == 4u, c.allPlaced);
        for (const auto& placed : scatter->Placed()) {
            ASSERT_TRUE(placed);
            EXPECT_TRUE(placed->GetComponent<engine::Collider2D>()->Overlap().empty());
        }
        engine::Destroy(holder);
        session.Step(2);
    }
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
}

} // namespace
} // namespace Pemlo::gametest
