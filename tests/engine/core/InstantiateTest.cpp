/*
 * Checks what a copy made by Instantiate takes from its original: names, children, declared
 * fields, references, placement and the active and enabled flags. Each test builds a small tree
 * through the harness, copies it, and compares the copy with known values. Where hooks matter, the
 * shared journal shows which of them ran and when.
 */
#include "HookRecorder.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class InstantiateTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

TEST_F(InstantiateTest, RemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    GameObject* outside = harness.CreateObject("Outside");
    GameObject* root = harness.CreateObject("Card");
    GameObject* face = harness.CreateObject("Face", &root->GetTransform());
    auto* rootRecorder = root->AddComponent<HookRecorder>();
    auto* faceRecorder = face->AddComponent<HookRecorder>();
    rootRecorder->value = 7;
    rootRecorder->target = Ref<GameObject>(face);
    rootRecorder->peer = Ref<HookRecorder>(faceRecorder);
    // The only reference that leaves the copied tree. The other three point inside it and must be
    // redirected to the matching object or recorder of the copy.
    faceRecorder->target = Ref<GameObject>(outside);
    faceRecorder->peer = Ref<HookRecorder>(rootRecorder);
    face->GetTransform().SetLocalPosition(Vector3(1, 2, 3));

    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Card(Clone)");
    // Asserted rather than expected, because Child(0) below needs the child to exist.
    ASSERT_EQ(copy->ChildCount(), 1u);
    GameObject* copyFace = copy->Child(0);
    EXPECT_EQ(copyFace->Name(), "Face");
    auto* copyRoot = copy->GetComponent<HookRecorder>();
    auto* copyFaceRecorder = copyFace->GetComponent<HookRecorder>();
    ASSERT_NE(copyRoot, nullptr);
    ASSERT_NE(copyFaceRecorder, nullptr);
    EXPECT_EQ(copyRoot->value, 7);
    EXPECT_EQ(copyRoot->target.Get(), copyFace) << "inside reference points at the copy";
    EXPECT_EQ(copyRoot->peer.Get(), copyFaceRecorder);
    EXPECT_EQ(copyFaceRecorder->peer.Get(), copyRoot);
    EXPECT_EQ(copyFaceRecorder->target.Get(), outside) << "outside reference is kept";
    EXPECT_EQ(copyFace->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copyRoot->frames, 0) << "undeclared fields start fresh";
}

TEST_F(InstantiateTest, PlacesTheCopyBeforeItsHooksRun) {
    GameObject* parent = harness.CreateObject("Parent");
    parent->GetTransform().SetPosition(Vector3(10, 0, 0));
    GameObject* original = harness.CreateObject("Item");
    original->AddComponent<HookRecorder>();
    GameObject* copy =
        Instantiate(*original, &parent->GetTransform(), Vector3(12, 3, 0), Quaternion::Identity());
    EXPECT_EQ(copy->Parent(), parent);
    // The position passed in is a world position even though a parent is given: with the parent at
    // x = 10, world x = 12 becomes local x = 12 - 10 = 2.
    EXPECT_NEAR(copy->GetTransform().Position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(copy->GetTransform().LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(copy->GetTransform().Position().y, 3.0f, 1e-5f);
}

TEST_F(InstantiateTest, ANestedChildCopiedWithoutAParentKeepsItsWorldPlacement) {
    GameObject* parent = harness.CreateObject("Board");
    parent->GetTransform().SetPosition(Vector3(10, 5, 0));
    parent->GetTransform().SetLocalScale(Vector3(2, 2, 1));
    GameObject* child = harness.CreateObject("Slot", &parent->GetTransform());
    child->GetTransform().SetLocalPosition(Vector3(1, 1, 0));
    GameObject* copy = Instantiate(*child);
    EXPECT_EQ(copy->Parent(), nullptr);
    // The copy has no parent to supply offset and scale, so it must hold the world values itself:
    // x = 10 + 2 * 1 = 12, y = 5 + 2 * 1 = 7, and the parent's scale of (2, 2, 1).
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(12, 7, 0));
    EXPECT_EQ(copy->GetTransform().LossyScale(), Vector3(2, 2, 1));
    // Under a parent the local values are kept, as for a fresh child.
    GameObject* under = Instantiate(*child, &parent->GetTransform());
    EXPECT_EQ(under->GetTransform().LocalPosition(), Vector3(1, 1, 0));
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopyWithoutHooks) {
    HookRecorder::Journal().clear();
    GameObject* original = harness.CreateObject("Hidden");
    original->AddComponent<HookRecorder>();
    original->SetActive(false);
    // The original was active when it got its recorder and was switched off afterwards, so its own
    // hooks are in the journal. They are dropped here to leave only what the copy causes.
    HookRecorder::Journal().clear();
    GameObject* copy = Instantiate(*original);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(HookRecorder::Journal().empty());
    copy->SetActive(true);
    // OnCreated comes with the first activation, not with the copying, and the lines carry the
    // copy's name.
    EXPECT_EQ(HookRecorder::Journal(),
              (std::vector<std::string>{"Hidden(Clone).OnCreated", "Hidden(Clone).OnEnabled"}));
}

TEST_F(InstantiateTest, DisabledComponentStaysDisabledInTheCopy) {
    GameObject* original = harness.CreateObject("Off");
    original->AddComponent<HookRecorder>()->SetEnabled(false);
    GameObject* copy = Instantiate(*original);
    EXPECT_FALSE(copy->GetComponent<HookRecorder>()->Enabled());
}

} // namespace
} // namespace engine::test
