#pragma once

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes2D.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider2D;
class Component;
class Rigidbody2D;

// Which collider pairs touch, step after step, and the enter/stay/exit callbacks that follow.
// Pairs are gathered after each step (outside Box2D's callbacks), compared with the previous
// step's, queued, and delivered later by Deliver. A collider that leaves the world (disabled,
// deactivated, destroyed) ends its pairs at once with exit callbacks, while both sides still
// live; raised from inside a callback, those exits follow the callbacks under way. A pair that
// ended before its queued enter or stay came up gets neither; once a pair's callback started,
// both sides receive it, even a side that the other side's callback destroyed.
class ContactTracker2D {
public:
    ContactTracker2D() = default;
    ContactTracker2D(const ContactTracker2D&) = delete;
    ContactTracker2D& operator=(const ContactTracker2D&) = delete;

    void BeginGather();
    // Records that two colliders touch (in either order); several calls for one pair merge their
    // points. Normals in `contacts` point from `first` to `second`; `relativeVelocity` is
    // second's velocity minus first's.
    void AddTouch(Collider2D& first, Collider2D& second, bool trigger,
                  const std::vector<ContactPoint2D>& contacts, Vector2 relativeVelocity);
    // Compares with the previous step and queues the callbacks, in pair order.
    void EndGather();
    // Delivers what EndGather queued.
    void Deliver(bool shuttingDown);

    void RemoveCollider(const Collider2D& collider, bool deliverExits, bool shuttingDown);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& collider, LayerMask mask) const;
    std::size_t PairCount() const { return m_current.size(); }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    enum class Phase { Enter, Stay, Exit };
    // One pair; `a` has the lower instance id.
    struct Pair {
        Key key;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Ref<Rigidbody2D> bodyA;
        Ref<Rigidbody2D> bodyB;
        bool trigger = false;
    };
    // A pair as one step saw it: normals from a to b, velocity of b minus a.
    struct Touch {
        Pair pair;
        std::vector<ContactPoint2D> contacts;
        Vector2 relativeVelocity;
    };
    struct Event {
        Phase phase;
        Touch touch;
    };

    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    const Pair* FindCurrent(const Key& key) const;
    bool StillCurrent(const Event& event) const;
    // Delivers events in order; events raised meanwhile join the end of the run.
    void Run(std::vector<Event> events);
    void Dispatch(const Event& event);
    void DeliverSide(const Event& event, bool sideA, const std::vector<Ref<Component>>& receivers);
    static void CollectReceivers(Collider2D& collider, Rigidbody2D* body,
                                 std::vector<Ref<Component>>& out);

    // Sorted by key.
    std::vector<Pair> m_current;
    std::vector<Touch> m_gathering;
    std::vector<Event> m_queue;
    std::vector<Event>* m_running = nullptr;
    std::vector<Ref<Component>> m_receiversA;
    std::vector<Ref<Component>> m_receiversB;
};

} // namespace engine
