/*
 * Checks which trigger and collision callbacks each side of a pair receives, and in what order.
 * Recorder components write a line for each hook; a test steps the world, takes the lines gathered
 * since the last take and compares the whole list, so a missing, doubled or misplaced callback
 * fails. Pairs are started by moving objects together and ended by moving them apart, changing
 * layers or flags, or removing one side. The later tests remove a side from inside a callback,
 * where the order of enters and exits matters most.
 */
#include "PhysicsTestKit.h"

#include "engine/core/Destroy.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <memory>
#include <tuple>

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// ---- trigger pairs of every body kind ----

class TriggerPairTest : public PhysicsTest,
                        public ::testing::WithParamInterface<std::tuple<BodyKind, BodyKind>> {};

TEST_P(TriggerPairTest, EnterStayExitOnBothSides) {
    const auto [zoneKind, visitorKind] = GetParam();
    GameObject* zone = MakeBoxObject("Zone", {0.0f, 0.0f}, zoneKind, true);
    GameObject* visitor = MakeBoxObject("Visitor", {5.0f, 0.0f}, visitorKind);
    auto* zoneLog = zone->AddComponent<CallbackRecorder>();
    auto* visitorLog = visitor->AddComponent<CallbackRecorder>();
    Steps(2);
    // The boxes are still 5 units apart, so nothing may have been reported yet.
    EXPECT_TRUE(zoneLog->Take().empty());

    // The offset is less than one box width on both axes, so the unit boxes overlap clearly
    // without sharing a centre.
    MoveTo(*visitor, {0.4f, 0.2f});
    Steps();
    EXPECT_EQ(zoneLog->Take(), Strings{"TriggerEnter:Visitor"});
    EXPECT_EQ(visitorLog->Take(), Strings{"TriggerEnter:Zone"});

    Steps();
    // A stay is due on each further step in contact, and also when neither object has a moving
    // body.
    EXPECT_EQ(zoneLog->Take(), Strings{"TriggerStay:Visitor"});
    EXPECT_EQ(visitorLog->Take(), Strings{"TriggerStay:Zone"});

    MoveTo(*visitor, {5.0f, 0.0f});
    Steps();
    EXPECT_EQ(zoneLog->Take(), Strings{"TriggerExit:Visitor"});
    EXPECT_EQ(visitorLog->Take(), Strings{"TriggerExit:Zone"});

    // The exit comes once. Two more steps apart show that it is not repeated and that no stay
    // follows it.
    Steps(2);
    EXPECT_TRUE(zoneLog->Take().empty());
    EXPECT_TRUE(visitorLog->Take().empty());
}

// Used for both the zone and the visitor, which gives 4 x 4 = 16 ordered pairs; the order matters
// because only the zone is a trigger.
constexpr BodyKind kAllKinds[] = {BodyKind::Dynamic, BodyKind::Kinematic, BodyKind::Static,
                                  BodyKind::None};

INSTANTIATE_TEST_SUITE_P(AllBodyKinds, TriggerPairTest,
                         ::testing::Combine(::testing::ValuesIn(kAllKinds),
                                            ::testing::ValuesIn(kAllKinds)),
                         [](const auto& info) {
                             return std::string(BodyKindName(std::get<0>(info.param))) + "_" +
                                    BodyKindName(std::get<1>(info.param));
                         });

// ---- collision pairs where no body is dynamic ----

class StaticCollisionPairTest
    : public PhysicsTest,
      public ::testing::WithParamInterface<std::tuple<BodyKind, BodyKind>> {};

// Box2D makes no contacts of its own between two bodies when neither is dynamic, yet these pairs
// must still report enter, stay and exit with usable contact points.
TEST_P(StaticCollisionPairTest, ReportContactsPointingAtTheReceiver) {
    const auto [wallKind, moverKind] = GetParam();
    GameObject* wall = MakeBoxObject("Wall", {0.0f, 0.0f}, wallKind);
    GameObject* mover = MakeBoxObject("Mover", {5.0f, 0.0f}, moverKind);
    auto* wallLog = wall->AddComponent<CallbackRecorder>();
    auto* moverLog = mover->AddComponent<CallbackRecorder>();

    // At 0.9 the unit boxes overlap by 0.1 along x but fully along y, so the shortest way out is
    // sideways and the normals lie on the x axis.
    MoveTo(*mover, {0.9f, 0.0f}); // overlapping the wall's right side a little
    Steps();
    ASSERT_EQ(moverLog->Take(), Strings{"CollisionEnter:Wall"});
    ASSERT_EQ(wallLog->Take(), Strings{"CollisionEnter:Mover"});
    // Take clears the text lines but leaves the recorded collisions readable. The assertion comes
    // first because front() on an empty container is undefined.
    ASSERT_FALSE(moverLog->collisions.front().contacts.empty());
    // Seen from the mover, the wall pushes to the right.
    EXPECT_NEAR(moverLog->collisions.front().contacts.front().normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(wallLog->collisions.front().contacts.front().normal.x, -1.0f, 1e-4f);
    // Each side's record names the other object, not the one that received the callback.
    EXPECT_EQ(moverLog->collisions.front().GetGameObject(), wall);

    Steps();
    EXPECT_EQ(moverLog->Take(), Strings{"CollisionStay:Wall"});
    MoveTo(*mover, {5.0f, 0.0f});
    Steps();
    EXPECT_EQ(moverLog->Take(), Strings{"CollisionExit:Wall"});
    // The wall's log was not taken after the previous step, so it holds the stay and the exit
    // together. The extra parentheses keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(wallLog->Take(), (Strings{"CollisionStay:Mover", "CollisionExit:Mover"}));
}

// Includes a pair without any Rigidbody2D on either side, so plain colliders moved through their
// transforms are covered too.
INSTANTIATE_TEST_SUITE_P(NonDynamic, StaticCollisionPairTest,
                         ::testing::Values(std::tuple{BodyKind::Static, BodyKind::Kinematic},
                                           std::tuple{BodyKind::Kinematic, BodyKind::Kinematic},
                                           std::tuple{BodyKind::None, BodyKind::Kinematic},
                                           std::tuple{BodyKind::None, BodyKind::None},
                                           std::tuple{BodyKind::Static, BodyKind::None}),
                         [](const auto& info) {
                             return std::string(BodyKindName(std::get<0>(info.param))) + "_" +
                                    BodyKindName(std::get<1>(info.param));
                         });

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, FallingBoxLandsWithUpwardNormalAndImpactVelocity) {
    Physics2D::SetGravity({0.0f, -9.81f});
    GameObject* ground = Make("Ground", {0.0f, 0.0f});
    AddBox(*ground, {10.0f, 1.0f});
    GameObject* box = MakeBoxObject("Box", {0.0f, 3.0f}, BodyKind::Dynamic);
    auto* boxLog = box->AddComponent<CallbackRecorder>();
    // The step limit turns a box that never lands into a failed assertion instead of an endless
    // loop.
    ASSERT_TRUE(m_harness.StepUntil([&] { return !boxLog->collisions.empty(); }, 200));
    // This refers into the recorder's own storage, so it is read only before the world is stepped
    // again.
    const Collision2D& hit = boxLog->collisions.front();
    EXPECT_EQ(hit.GetGameObject(), ground);
    EXPECT_FALSE(hit.rigidbody); // the ground has no body
    EXPECT_EQ(hit.ownRigidbody.Get(), box->GetComponent<Rigidbody2D>());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts.front().normal.y, 1.0f, 1e-4f);
    // The ground's velocity minus the falling box's: upwards.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);
    Steps(60);
    // At rest the centre lies half a box above the ground's top: 0.5 + 0.5 = 1.
    EXPECT_NEAR(box->GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_EQ(boxLog->Take().back(), "CollisionStay:Ground");
}

TEST_F(CollisionTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject* container = Make("Container", {0.0f, 0.0f});
    AddBody(*container, BodyKind::Kinematic);
    GameObject* slot = Make("Slot", {1.0f, 0.0f}, &container->GetTransform());
    // The slot has no body of its own, so its collider belongs to the container's body, and both
    // objects are told about the same trigger.
    AddBox(*slot, Vector2::One(), true);
    auto* containerLog = container->AddComponent<CallbackRecorder>();
    auto* slotLog = slot->AddComponent<CallbackRecorder>();
    GameObject* weight = MakeBoxObject("Weight", {1.2f, 0.0f}, BodyKind::None);
    Steps();
    EXPECT_EQ(slotLog->Take(), Strings{"TriggerEnter:Weight"});
    EXPECT_EQ(containerLog->Take(), Strings{"TriggerEnter:Weight"});
    (void)weight;
}

TEST_F(CollisionTest, LayerMatrixSilencesPairsAndLetsBodiesPass) {
    Physics2D::SetGravity({0.0f, -9.81f});
    GameObject* ground = Make("Ground", {0.0f, 0.0f});
    AddBox(*ground, {10.0f, 1.0f});
    ground->SetLayer(8);
    // The trigger starts right on top of the box, so an enter would come on the first step if the
    // layer matrix were not applied to triggers as well.
    GameObject* zone = MakeBoxObject("Zone", {0.0f, 2.0f}, BodyKind::Static, true);
    zone->SetLayer(8);
    GameObject* box = MakeBoxObject("Box", {0.0f, 2.0f}, BodyKind::Dynamic);
    box->SetLayer(9);
    auto* boxLog = box->AddComponent<CallbackRecorder>();
    Physics2D::IgnoreLayerCollision(8, 9);
    // The layers are asked for in the opposite order because the matrix is symmetric: ignoring 8
    // with 9 also ignores 9 with 8.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Steps(60);
    EXPECT_TRUE(boxLog->Take().empty());
    // In 1.2 s the box falls about 7 units from y = 2, which takes it well below the ground's
    // underside at -0.5.
    EXPECT_LT(box->GetTransform().Position().y, -2.0f);
}

TEST_F(CollisionTest, MovingToAnIgnoredLayerEndsThePair) {
    GameObject* zone = MakeBoxObject("Zone", {0.0f, 0.0f}, BodyKind::Static, true);
    GameObject* mover = MakeBoxObject("Mover", {0.3f, 0.0f}, BodyKind::Dynamic);
    auto* zoneLog = zone->AddComponent<CallbackRecorder>();
    // Both objects are still on layer 0, so the rule does not touch the pair until the mover
    // changes its layer.
    Physics2D::IgnoreLayerCollision(0, 9);
    Steps();
    ASSERT_EQ(zoneLog->Take(), Strings{"TriggerEnter:Mover"});
    mover->SetLayer(9);
    Steps();
    EXPECT_EQ(zoneLog->Take(), Strings{"TriggerExit:Mover"});
    // Going back to layer 0 starts a new pair, so an enter is due although the mover never changed
    // its position.
    mover->SetLayer(0);
    Steps();
    EXPECT_EQ(zoneLog->Take(), Strings{"TriggerEnter:Mover"});
}

// ---- pairs that end because a collider leaves the world ----

enum class Removal {
    DisableCollider,
    DeactivateObject,
    DestroyObject,
    DisableBody,
    StopSimulating
};

// Turns the parameter into the test's name. The last enumerator is handled by the default branch,
// so a new one needs its own case or two tests would share a name, which GoogleTest rejects.
std::string RemovalName(Removal removal) {
    switch (removal) {
    case Removal::DisableCollider:
        return "DisableCollider";
    case Removal::DeactivateObject:
        return "DeactivateObject";
    case Removal::DestroyObject:
        return "DestroyObject";
    case Removal::DisableBody:
        return "DisableBody";
    default:
        return "StopSimulating";
    }
}

class RemovalTest : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalTest, EndsThePairWithAnExit) {
    const Removal removal = GetParam();
    GameObject* zone = MakeBoxObject("Zone", {0.0f, 0.0f}, BodyKind::Static, true);
    GameObject* mover = MakeBoxObject("Mover", {0.3f, 0.0f}, BodyKind::Kinematic);
    auto* zoneLog = zone->AddComponent<CallbackRecorder>();
    auto* moverLog = mover->AddComponent<CallbackRecorder>();
    Steps();
    ASSERT_EQ(zoneLog->Take(), Strings{"TriggerEnter:Mover"});
    ASSERT_EQ(moverLog->Take(), Strings{"TriggerEnter:Zone"});

    // Disabling the collider or deactivating the object must send the exit during the call itself.
    // The other ways clear this flag, because their exit arrives only with a later step.
    bool immediate = true;
    switch (removal) {
    case Removal::DisableCollider:
        mover->GetComponent<BoxCollider2D>()->SetEnabled(false);
        break;
    case Removal::DeactivateObject:
        mover->SetActive(false);
        break;
    case Removal::DestroyObject:
        // The mover and its recorder must not be used after the next step, which is why its log is
        // read only on the immediate path.
        Destroy(mover);
        immediate = false;
        break;
    case Removal::DisableBody:
        mover->GetComponent<Rigidbody2D>()->SetEnabled(false);
        immediate = false;
        break;
    case Removal::StopSimulating:
        mover->GetComponent<Rigidbody2D>()->SetSimulated(false);
        immediate = false;
        break;
    }
    if (immediate) {
        EXPECT_EQ(zoneLog->Take(), Strings{"TriggerExit:Mover"});
        // A deactivated object hears nothing; a disabled collider's object still does.
        EXPECT_EQ(moverLog->Take(),
                  removal == Removal::DisableCollider ? Strings{"TriggerExit:Zone"} : Strings{});
    }
    Steps();
    if (removal == Removal::DestroyObject) {
        // The object lives until the end of the frame, so this frame's step still sees it.
        EXPECT_EQ(zoneLog->Take(), (Strings{"TriggerStay:Mover", "TriggerExit:Mover"}));
    } else if (!immediate) {
        EXPECT_EQ(zoneLog->Take(), Strings{"TriggerExit:Mover"});
    }
    Steps(2);
    // For the immediate ways this also covers the step above, whose log was not taken: the exit
    // already sent must not be followed by a second one.
    EXPECT_TRUE(zoneLog->Take().empty());
    // Both boxes used to cover this point, so finding the zone shows that the removed collider has
    // left the queries too.
    EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0.0f}), zone->GetComponent<Collider2D>());
}

INSTANTIATE_TEST_SUITE_P(AllWays, RemovalTest,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateObject,
                                           Removal::DestroyObject, Removal::DisableBody,
                                           Removal::StopSimulating),
                         [](const auto& info) { return RemovalName(info.param); });

// Disables the collider it hears about, from inside the callback.
class DisableOnEnter : public CallbackRecorder {
    ENGINE_OBJECT(DisableOnEnter, CallbackRecorder, "engine::test::DisableOnEnter")
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        // Records first, so the enter is in the log before the disabling can cause anything else.
        CallbackRecorder::OnTriggerEnter2D(other);
        other.SetEnabled(false);
    }
};

TEST_F(CollisionTest, DisablingInsideACallbackStillGivesEachSideEnterThenExit) {
    GameObject* zone = MakeBoxObject("Zone", {0.0f, 0.0f}, BodyKind::Static, true);
    GameObject* first = MakeBoxObject("First", {5.0f, 0.0f}, BodyKind::Kinematic);
    GameObject* second = MakeBoxObject("Second", {5.0f, 3.0f}, BodyKind::Kinematic);
    // The zone's own recorder comes after the disabling one, and both visitors enter together.
    zone->AddComponent<DisableOnEnter>();
    auto* zoneLog = zone->AddComponent<CallbackRecorder>();
    auto* firstLog = first->AddComponent<CallbackRecorder>();
    auto* secondLog = second->AddComponent<CallbackRecorder>();
    // The centres end up 1.05 apart, just over one box width, while both boxes overlap the zone.
    MoveTo(*first, {0.0f, 0.45f});
    MoveTo(*second, {0.0f, -0.6f}); // apart from the first, so the two never touch
    Steps();
    EXPECT_EQ(firstLog->Take(), (Strings{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_EQ(secondLog->Take(), (Strings{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    // Both enters come before both exits. Although the first visitor is disabled inside its own
    // enter, its exit is held back until the enters of this step are delivered, so the zone's
    // second component still hears the enter first.
    EXPECT_EQ(zoneLog->Take(), (Strings{"TriggerEnter:First", "TriggerEnter:Second",
                                        "TriggerExit:First", "TriggerExit:Second"}));
    Steps();
    EXPECT_TRUE(firstLog->Take().empty());
    EXPECT_TRUE(zoneLog->Take().empty());
}

// Writes trigger enters and exits into a journal that outlives it, as "<own>:<Hook>:<other>";
// can destroy or deactivate the other side from inside its enter.
class TriggerJournal : public Component {
    ENGINE_OBJECT(TriggerJournal, Component, "engine::test::TriggerJournal")
public:
    enum class OnEnter { Nothing, DestroyOther, DeactivateOther };
    // Must be set before the first step, since Note uses it without a check. Sharing it lets the
    // test read entries after the component that wrote them is gone.
    std::shared_ptr<Strings> journal;
    OnEnter onEnter = OnEnter::Nothing;

    void OnTriggerEnter2D(Collider2D& other) override {
        // Written before the other side is touched, so the entry stands ahead of whatever the
        // removal triggers.
        Note("Enter", other);
        if (onEnter == OnEnter::DestroyOther) {
            Destroy(&other.GetGameObject());
        } else if (onEnter == OnEnter::DeactivateOther) {
            other.GetGameObject().SetActive(false);
        }
    }
    void OnTriggerExit2D(Collider2D& other) override { Note("Exit", other); }

private:
    void Note(const char* hook, const Collider2D& other) {
        journal->push_back(GetGameObject().Name() + ":" + hook + ":" +
                           other.GetGameObject().Name());
    }
};
ENGINE_REGISTER(TriggerJournal)

// A player collects a coin in its enter. The coin lives until the end of the frame, so it hears
// the same enter, whichever of the two is older; a deactivated coin hears nothing more.
TEST_F(CollisionTest, ASideRemovedByTheOthersEnter) {
    using OnEnter = TriggerJournal::OnEnter;
    struct Case {
        const char* name;
        bool playerIsOlder;
        OnEnter onEnter;
        Strings expected;
    };
    // The older object hears its enter first. A removed coin gets no exit, while the player gets
    // one in all four cases. Only deactivation by an older player silences the coin's enter,
    // because the coin is inactive before its turn comes. Stays never show up, as the journal does
    // not override that hook.
    const Case cases[] = {
        {"older player destroys",
         true,
         OnEnter::DestroyOther,
         {"Player:Enter:Coin", "Coin:Enter:Player", "Player:Exit:Coin"}},
        {"younger player destroys",
         false,
         OnEnter::DestroyOther,
         {"Coin:Enter:Player", "Player:Enter:Coin", "Player:Exit:Coin"}},
        {"older player deactivates",
         true,
         OnEnter::DeactivateOther,
         {"Player:Enter:Coin", "Player:Exit:Coin"}},
        {"younger player deactivates",
         false,
         OnEnter::DeactivateOther,
         {"Coin:Enter:Player", "Player:Enter:Coin", "Player:Exit:Coin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto journal = std::make_shared<Strings>();
        auto make = [&](const char* name, BodyKind kind, bool trigger) {
            GameObject* object = MakeBoxObject(name, {0.0f, 0.0f}, kind, trigger);
            // The shared journal is handed over as soon as the component exists, so both objects
            // write into one list and their relative order can be compared.
            object->AddComponent<TriggerJournal>()->journal = journal;
            return object;
        };
        GameObject* player = nullptr;
        GameObject* coin = nullptr;
        if (c.playerIsOlder) {
            player = make("Player", BodyKind::Kinematic, false);
            coin = make("Coin", BodyKind::Static, true);
        } else {
            coin = make("Coin", BodyKind::Static, true);
            player = make("Player", BodyKind::Kinematic, false);
        }
        player->GetComponent<TriggerJournal>()->onEnter = c.onEnter;
        // A Ref turns false once its object is destroyed, so it can be tested after the steps
        // where the raw coin pointer could not.
        Ref<GameObject> coinRef(coin);
        // The first step delivers the enters. The second gives an exit that waits for the end of
        // the frame time to arrive.
        Steps(2);
        EXPECT_EQ(*journal, c.expected);
        EXPECT_EQ(static_cast<bool>(coinRef), c.onEnter != OnEnter::DestroyOther);
        EXPECT_FALSE(m_harness.Log().HasErrors()) << m_harness.Log().Text(LogLevel::Error);
        // Both objects leave before the next case puts a new pair in the same place; otherwise the
        // old ones would meet the new. A merely deactivated coin still exists and has to be
        // destroyed here.
        Destroy(player);
        if (coinRef) {
            Destroy(coinRef.Get());
        }
        Steps();
    }
}

TEST_F(CollisionTest, TriggerFlagChangeEndsTheOldKindOfPair) {
    GameObject* wall = MakeBoxObject("Wall", {0.0f, 0.0f}, BodyKind::Static);
    GameObject* mover = MakeBoxObject("Mover", {0.5f, 0.0f}, BodyKind::Kinematic);
    auto* moverLog = mover->AddComponent<CallbackRecorder>();
    Steps();
    ASSERT_EQ(moverLog->Take(), Strings{"CollisionEnter:Wall"});
    wall->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Steps();
    // One step closes the collision pair and opens the trigger pair, in that order, so a listener
    // never sees the two kinds open at once.
    EXPECT_EQ(moverLog->Take(), (Strings{"CollisionExit:Wall", "TriggerEnter:Wall"}));
    // Touch queries count trigger overlaps as well, so they stay true after the change of kind.
    EXPECT_TRUE(mover->GetComponent<Collider2D>()->IsTouching(*wall->GetComponent<Collider2D>()));
    EXPECT_TRUE(mover->GetComponent<Collider2D>()->IsTouchingLayers());
}

} // namespace
} // namespace engine::test
