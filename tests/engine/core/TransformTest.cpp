/*
 * Tests transforms and hierarchies through a harness, then layers, random numbers and settings
 * through their static functions. The transform tests build small parent and child trees and
 * compare world and local values worked out by hand. The static services keep their state for the
 * whole process, so those tests set or reset what they rely on, and the layer and settings tests
 * also clean up, because leftovers could change later results.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Compares each component with a tolerance, since rotations bring rounding with them; an exact
// comparison could fail on a correct result.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    Transform& parent = harness.CreateObject("Parent")->GetTransform();
    Transform& child = harness.CreateObject("Child", &parent)->GetTransform();
    parent.SetLocalPosition(Vector3(10, 0, 0));
    parent.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent.SetLocalScale(Vector3(2, 2, 1));
    child.SetLocalPosition(Vector3(1, 0, 0));
    // Scale comes first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), turning 90
    // degrees about z gives (0, 2, 0), and adding (10, 0, 0) gives (10, 2, 0).
    ExpectNear(child.Position(), Vector3(10, 2, 0));
    ExpectNear(child.LossyScale(), Vector3(2, 2, 1));
    ExpectNear(parent.InverseTransformPoint(child.Position()), Vector3(1, 0, 0));
    // A direction is rotated but neither scaled nor moved, so its length stays 1 under a parent
    // scaled by 2.
    ExpectNear(child.TransformDirection(Vector3(1, 0, 0)), Vector3(0, 1, 0));
    child.SetPosition(Vector3(10, 4, 0));
    // The same steps backwards: (10, 4, 0) less the parent's position is (0, 4, 0), turned back it
    // is (4, 0, 0), and halved it is (2, 0, 0).
    ExpectNear(child.LocalPosition(), Vector3(2, 0, 0));
    const auto version = child.Version();
    parent.SetLocalPosition(Vector3(0, 0, 0));
    EXPECT_NE(child.Version(), version) << "moving a parent changes its children";
    ExpectNear(child.Position(), Vector3(0, 4, 0));
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalPlacement) {
    struct Case {
        bool keepWorld;
        Vector3 expectedWorld;
        Vector3 expectedLocal;
    };
    // The holder stands at x = 3. Keeping the world position (5, 5, 0) makes the local x 5 - 3 =
    // 2; keeping the local position (5, 5, 0) makes the world x 5 + 3 = 8.
    for (const Case& c : {Case{true, Vector3(5, 5, 0), Vector3(2, 5, 0)},
                          Case{false, Vector3(8, 5, 0), Vector3(5, 5, 0)}}) {
        Transform& holder = harness.CreateObject("Holder")->GetTransform();
        holder.SetPosition(Vector3(3, 0, 0));
        Transform& item = harness.CreateObject("Item")->GetTransform();
        item.SetPosition(Vector3(5, 5, 0));
        item.SetParent(&holder, c.keepWorld);
        ExpectNear(item.Position(), c.expectedWorld);
        ExpectNear(item.LocalPosition(), c.expectedLocal);
        EXPECT_EQ(item.Parent(), &holder);
    }
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform& root = harness.CreateObject("Root")->GetTransform();
    Transform& a = harness.CreateObject("A", &root)->GetTransform();
    Transform& b = harness.CreateObject("B", &root)->GetTransform();
    harness.CreateObject("Deep", &b);
    EXPECT_EQ(a.SiblingIndex(), 0u);
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1u);
    a.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &a);
    EXPECT_NE(root.Find("B/Deep"), nullptr);
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    Transform& root = harness.CreateObject("Root")->GetTransform();
    Transform& child = harness.CreateObject("Child", &root)->GetTransform();
    // Accepting this would close a loop in which each is the other's ancestor. The call is refused
    // as a whole, so the existing link from child to root stays.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "own descendant"));
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = harness.CreateObject("Hidden");
    hidden->SetActive(false);
    GameObject* item = harness.CreateObject("Item");
    EXPECT_TRUE(item->ActiveInHierarchy());
    item->GetTransform().SetParent(&hidden->GetTransform());
    // ActiveInHierarchy also depends on the ancestors, while ActiveSelf is the object's own switch
    // and isn't changed by the move.
    EXPECT_FALSE(item->ActiveInHierarchy());
    EXPECT_TRUE(item->ActiveSelf());
}

TEST(LayersTest, NamesMasksAndBounds) {
    Layers::ResetToBuiltins();
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("MainMenuProp"), -1);
    EXPECT_TRUE(Layers::Define(8, "MainMenuProp"));
    EXPECT_FALSE(Layers::Define(32, "TooHigh"));
    EXPECT_FALSE(Layers::Define(9, "UI")) << "a name belongs to one layer";
    // A name without a layer adds no bit, so the mask is 32 + 256 = 288 from layers 5 and 8.
    const LayerMask mask = LayerMask::GetMask({"UI", "MainMenuProp", "Unknown"});
    EXPECT_EQ(mask.value, (1u << 5) | (1u << 8));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(0));
    Layers::ResetToBuiltins();
}

TEST(RandomTest, RangesAndDeterminism) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(Random::Range(0, 10));
    }
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::Range(0, 10), first[static_cast<std::size_t>(i)]);
    }
    struct Case {
        int min, max;
    };
    // Whole-number ranges leave out the upper bound. An empty range (3, 3) and a reversed one (5,
    // 2) give min, and -4 to -3 holds no value but -4.
    for (const Case& c : {Case{3, 3}, Case{5, 2}, Case{-4, -3}}) {
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    }
    bool sawLow = false;
    bool sawHigh = false;
    // With three possible values, 2000 draws make missing 0 or 2 practically impossible, and the
    // fixed seed above keeps the sequence repeatable. The float range may reach its upper bound,
    // unlike the integer one.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        const float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(SettingsTest, CodeValuesWinOverTheEnvironmentAndBadValuesFallBack) {
    ::setenv("PEMLO_TEST_SETTING_VALUE", "12", 1);
    // The key maps to the variable's name in capitals, with dots turned into underscores and a
    // prefix in front.
    EXPECT_EQ(Settings::GetInt("test.setting.value", 0), 12);
    Settings::Set("test.setting.value", "30");
    EXPECT_EQ(Settings::GetInt("test.setting.value", 0), 30);
    // A value set in code hides the environment even when it can't be parsed: the result is the
    // caller's fallback 5, not the 12 from the environment. Trailing characters make the whole
    // text invalid, so no 3 is read.
    Settings::Set("test.setting.value", "3x");
    EXPECT_EQ(Settings::GetInt("test.setting.value", 5), 5);
    Settings::Set("test.flag", "on");
    EXPECT_TRUE(Settings::GetBool("test.flag", false));
    Settings::Unset("test.setting.value");
    Settings::Unset("test.flag");
    ::unsetenv("PEMLO_TEST_SETTING_VALUE");
}

TEST(SettingsTest, FloatsAFloatCannotHoldAndNonFiniteOnesFallBackWithAWarning) {
    struct Case {
        const char* text;
        float expected; // the fallback is 7
        bool warned;
    };
    // 3.4e38 still fits a float, whose limit is about 3.403e38, while 1e39 fits only a double and
    // is refused. A value too small for a float, such as 1e-50, is accepted without a warning.
    const Case cases[] = {
        {"0.25", 0.25f, false}, {"-3", -3.0f, false},      {"3.4e38", 3.4e38f, false},
        {"1e-50", 0.0f, false}, {"nan", 7.0f, true},       {"NAN", 7.0f, true},
        {"inf", 7.0f, true},    {"-infinity", 7.0f, true}, {"1e39", 7.0f, true},
        {"-1e400", 7.0f, true}, {"1e300", 7.0f, true},     {"", 7.0f, true},
        {"0.5x", 7.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings::Set("test.float", c.text);
        // Created afresh for each case, so the count covers the warnings of this one read.
        engine::testing::LogCapture log;
        const float value = Settings::GetFloat("test.float", 7.0f);
        // Where 0 is expected, a tiny remainder below 1e-37 passes too; the other cases must match
        // exactly.
        EXPECT_TRUE(value == c.expected || (c.expected == 0.0f && std::fabs(value) < 1e-37f))
            << value;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1u : 0u) << log.Text(LogLevel::Warning);
    }
    Settings::Unset("test.float");
}

} // namespace
} // namespace engine::test
