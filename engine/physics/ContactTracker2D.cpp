/*
 * Turns the pairs touching after a step into enter, stay and exit callbacks. The expected order is
 * BeginGather, AddTouch for each touching piece pair, then EndGather, which merges the touches,
 * compares them with m_current and fills m_queue. Deliver later sends that queue through Run,
 * Dispatch and DeliverSide. RemoveCollider bypasses the queue: it drops the collider's pairs from
 * m_current and hands their exits straight to Run. The comparison and the lookups depend on keys
 * ordered by instance id and on m_current staying sorted by key.
 */
#include "engine/physics/ContactTracker2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace engine {

namespace {

// The phase is the numeric value of Phase, so both tables must keep the order enter, stay, exit.
const char* HookName(bool trigger, int phase) {
    static const char* const kTrigger[] = {"OnTriggerEnter2D", "OnTriggerStay2D",
                                           "OnTriggerExit2D"};
    static const char* const kCollision[] = {"OnCollisionEnter2D", "OnCollisionStay2D",
                                             "OnCollisionExit2D"};
    return trigger ? kTrigger[phase] : kCollision[phase];
}

bool Receives(const GameObject& object) {
    return object.ActiveInHierarchy() && !object.IsDestroyPending();
}

// Gathers handles rather than raw pointers, because a callback may destroy a component before its
// turn; DeliverSide resolves each handle again.
void AppendComponents(GameObject& object, std::vector<Ref<Component>>& out) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (!component->IsDestroyPending()) {
            out.emplace_back(component);
        }
    }
}

// What one receiver is called with; kept behind one pointer so the guarded call stays small.
struct Call {
    Component* receiver;
    Collider2D* other;
    const Collision2D* collision;
    bool trigger;
    int phase;

    void operator()() const {
        if (trigger) {
            if (phase == 0) {
                receiver->OnTriggerEnter2D(*other);
            } else if (phase == 1) {
                receiver->OnTriggerStay2D(*other);
            } else {
                receiver->OnTriggerExit2D(*other);
            }
        } else if (phase == 0) {
            receiver->OnCollisionEnter2D(*collision);
        } else if (phase == 1) {
            receiver->OnCollisionStay2D(*collision);
        } else {
            receiver->OnCollisionExit2D(*collision);
        }
    }
};

} // namespace

// The lower id goes first, so the argument order does not matter: ids 7 and 3 give {3, 7} either
// way.
ContactTracker2D::Key ContactTracker2D::KeyOf(const Collider2D& a, const Collider2D& b) {
    const std::uint64_t ia = a.InstanceId();
    const std::uint64_t ib = b.InstanceId();
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

// The binary search is valid only because EndGather builds m_current in key order and
// RemoveCollider erases without reordering.
const ContactTracker2D::Pair* ContactTracker2D::FindCurrent(const Key& key) const {
    auto it = std::lower_bound(m_current.begin(), m_current.end(), key,
                               [](const Pair& pair, const Key& k) { return pair.key < k; });
    return (it != m_current.end() && it->key == key) ? &*it : nullptr;
}

void ContactTracker2D::BeginGather() {
    m_gathering.clear();
}

void ContactTracker2D::AddTouch(Collider2D& first, Collider2D& second, bool trigger,
                                const std::vector<ContactPoint2D>& contacts,
                                Vector2 relativeVelocity) {
    // The pair is stored with the lower id as a, and the direction data must follow. If first has
    // id 9 and second id 4, second becomes a, and the velocity and normals are negated so they
    // still run from a to b.
    const bool swapped = second.InstanceId() < first.InstanceId();
    Collider2D& a = swapped ? second : first;
    Collider2D& b = swapped ? first : second;
    Touch& touch = m_gathering.emplace_back();
    touch.pair.key = KeyOf(a, b);
    touch.pair.a = Ref<Collider2D>(&a);
    touch.pair.b = Ref<Collider2D>(&b);
    // The bodies are recorded now, so a later reparenting does not change which body's object
    // hears the queued event.
    touch.pair.bodyA = Ref<Rigidbody2D>(a.AttachedRigidbody());
    touch.pair.bodyB = Ref<Rigidbody2D>(b.AttachedRigidbody());
    touch.pair.trigger = trigger;
    touch.relativeVelocity = swapped ? -relativeVelocity : relativeVelocity;
    touch.contacts = contacts;
    if (swapped) {
        for (ContactPoint2D& point : touch.contacts) {
            point.normal = -point.normal;
        }
    }
}

void ContactTracker2D::EndGather() {
    // Colliders of several pieces report once per piece pair: merge those into one touch.
    std::stable_sort(m_gathering.begin(), m_gathering.end(),
                     [](const Touch& l, const Touch& r) { return l.pair.key < r.pair.key; });
    // Compacts in place: kept counts the merged touches, and the last of them absorbs equal keys.
    // Keys K1, K1, K2 leave two touches. The merged touch keeps the relative velocity of the first
    // report, which the stable sort preserves, and is a trigger if one of its reports was.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_gathering.size(); ++i) {
        if (kept > 0 && m_gathering[kept - 1].pair.key == m_gathering[i].pair.key) {
            Touch& into = m_gathering[kept - 1];
            into.pair.trigger = into.pair.trigger || m_gathering[i].pair.trigger;
            into.contacts.insert(into.contacts.end(), m_gathering[i].contacts.begin(),
                                 m_gathering[i].contacts.end());
        } else {
            // Skips moving an element onto itself, which could lose its contact list.
            if (kept != i) {
                m_gathering[kept] = std::move(m_gathering[i]);
            }
            ++kept;
        }
    }
    m_gathering.resize(kept);

    // Both lists are in key order, so one merge walk yields the callbacks in pair order.
    std::vector<Pair> next;
    next.reserve(m_gathering.size());
    auto previous = m_current.begin();
    auto touch = m_gathering.begin();
    while (previous != m_current.end() || touch != m_gathering.end()) {
        // The previous step has a key that this step lacks, so the pair ended. With previous keys
        // {1,2}, {1,5} and new keys {1,5}, {2,3}, the walk queues an exit, a stay and an enter.
        if (touch == m_gathering.end() ||
            (previous != m_current.end() && previous->key < touch->pair.key)) {
            m_queue.push_back({Phase::Exit, Touch{std::move(*previous), {}, {}}});
            ++previous;
            continue;
        }
        // Copies the pair before the touch is moved into the queue below; afterwards it would be
        // too late.
        next.push_back(touch->pair);
        if (previous == m_current.end() || touch->pair.key < previous->key) {
            m_queue.push_back({Phase::Enter, std::move(*touch)});
        } else {
            if (previous->trigger != touch->pair.trigger) {
                // A collider turned into a trigger (or back): the old kind of pair ends.
                m_queue.push_back({Phase::Exit, Touch{std::move(*previous), {}, {}}});
                m_queue.push_back({Phase::Enter, std::move(*touch)});
            } else {
                m_queue.push_back({Phase::Stay, std::move(*touch)});
            }
            ++previous;
        }
        ++touch;
    }
    // m_current describes the new step before callbacks run, so IsTouching called from one already
    // gives the new answer.
    m_current.swap(next);
    m_gathering.clear();
}

void ContactTracker2D::Deliver(bool shuttingDown) {
    std::vector<Event> queue;
    // The swap empties m_queue first, so events queued during delivery start a fresh list, and at
    // shutdown the pending ones are simply dropped.
    queue.swap(m_queue);
    if (!shuttingDown) {
        Run(std::move(queue));
    }
}

void ContactTracker2D::RemoveCollider(const Collider2D& collider, bool deliverExits,
                                      bool shuttingDown) {
    const std::uint64_t id = collider.InstanceId();
    std::vector<Event> exits;
    auto ends = [id](const Pair& pair) { return pair.key.first == id || pair.key.second == id; };
    // Exits are copied out before the erase, and callbacks run only after it. They therefore find
    // the pairs already gone, and can remove further colliders without disturbing a loop over
    // m_current.
    for (const Pair& pair : m_current) {
        if (ends(pair)) {
            exits.push_back({Phase::Exit, Touch{pair, {}, {}}});
        }
    }
    if (exits.empty()) {
        return;
    }
    m_current.erase(std::remove_if(m_current.begin(), m_current.end(), ends), m_current.end());
    if (deliverExits && !shuttingDown) {
        Run(std::move(exits));
    }
}

void ContactTracker2D::Run(std::vector<Event> events) {
    if (m_running) {
        // Raised by a callback under way: it goes after what is being delivered, so each side
        // still sees an enter before its exit.
        for (Event& event : events) {
            m_running->push_back(std::move(event));
        }
        return;
    }
    // Points at this call's own parameter, so it has to be cleared before returning. While it is
    // set, a nested Run only appends and returns, and its caller continues before those events are
    // heard.
    m_running = &events;
    // Uses an index and rereads the size because callbacks can append to this vector, which may
    // reallocate it; the event is moved to a local for the same reason.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event event = std::move(events[i]);
        if (StillCurrent(event)) {
            Dispatch(event);
        }
    }
    m_running = nullptr;
}

bool ContactTracker2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return FindCurrent(KeyOf(a, b)) != nullptr;
}

bool ContactTracker2D::IsTouchingLayers(const Collider2D& collider, LayerMask mask) const {
    const std::uint64_t id = collider.InstanceId();
    for (const Pair& pair : m_current) {
        if (pair.key.first != id && pair.key.second != id) {
            continue;
        }
        // The other collider's handle can be empty once its target is destroyed, and such a pair
        // is skipped.
        const Collider2D* other = pair.key.first == id ? pair.b.Get() : pair.a.Get();
        if (other && mask.Contains(other->GetGameObject().Layer())) {
            return true;
        }
    }
    return false;
}

bool ContactTracker2D::StillCurrent(const Event& event) const {
    const Pair& pair = event.touch.pair;
    if (!pair.a || !pair.b) {
        return false;
    }
    // An exit is not looked up, since its pair has already left m_current or been replaced there
    // by one of the other kind.
    if (event.phase == Phase::Exit) {
        return true;
    }
    // A pair that ended before its turn came (its exit is queued) gets no enter or stay.
    const Pair* current = FindCurrent(pair.key);
    // The key alone is not enough: the same two colliders may be current again as the other kind
    // of pair.
    return current && current->trigger == pair.trigger;
}

void ContactTracker2D::CollectReceivers(Collider2D& collider, Rigidbody2D* body,
                                        std::vector<Ref<Component>>& out) {
    out.clear();
    GameObject& own = collider.GetGameObject();
    if (Receives(own)) {
        AppendComponents(own, out);
    }
    // The body's object is added only when it differs from the collider's own; otherwise its
    // components would hear the same callback twice.
    if (body && body->GameObjectPtr() != &own && Receives(body->GetGameObject())) {
        AppendComponents(body->GetGameObject(), out);
    }
}

void ContactTracker2D::Dispatch(const Event& event) {
    // Both sides' receivers are fixed before either hears it: a side destroyed by the other's
    // callback stays usable until the end of the frame, so it still hears this callback,
    // whichever collider is older.
    Collider2D* a = event.touch.pair.a.Get();
    Collider2D* b = event.touch.pair.b.Get();
    if (!a || !b) {
        return;
    }
    // Taken out while calling: a callback may raise events that reuse the scratch lists.
    std::vector<Ref<Component>> receiversA = std::move(m_receiversA);
    std::vector<Ref<Component>> receiversB = std::move(m_receiversB);
    CollectReceivers(*a, event.touch.pair.bodyA.Get(), receiversA);
    CollectReceivers(*b, event.touch.pair.bodyB.Get(), receiversB);
    DeliverSide(event, true, receiversA);
    DeliverSide(event, false, receiversB);
    // Returning the lists keeps their capacity for the next event; CollectReceivers clears the old
    // entries.
    m_receiversA = std::move(receiversA);
    m_receiversB = std::move(receiversB);
}

void ContactTracker2D::DeliverSide(const Event& event, bool sideA,
                                   const std::vector<Ref<Component>>& receivers) {
    const Touch& touch = event.touch;
    const Pair& pair = touch.pair;
    const Ref<Collider2D>& otherRef = sideA ? pair.b : pair.a;
    if (!(sideA ? pair.a : pair.b) || !otherRef) {
        return;
    }
    Collision2D collision;
    // Trigger hooks take only the other collider, so the collision data is filled just for solid
    // pairs.
    if (!pair.trigger) {
        collision.collider = otherRef;
        collision.rigidbody = sideA ? pair.bodyB : pair.bodyA;
        collision.ownCollider = sideA ? pair.a : pair.b;
        collision.ownRigidbody = sideA ? pair.bodyA : pair.bodyB;
        // Stored velocity is b minus a, which is already other minus own for side A. If a rests
        // and b moves at (-3, 0), A receives (-3, 0) and B receives (3, 0).
        collision.relativeVelocity = sideA ? touch.relativeVelocity : -touch.relativeVelocity;
        collision.contacts = touch.contacts;
        // Stored normals run from a to b. Flipping them for side A makes the normals each side
        // receives point from the other collider towards its own.
        if (sideA) {
            for (ContactPoint2D& point : collision.contacts) {
                point.normal = -point.normal;
            }
        }
    }
    const int phase = static_cast<int>(event.phase);
    const char* hook = HookName(pair.trigger, phase);
    for (const Ref<Component>& receiverRef : receivers) {
        // Both handles are resolved again for each receiver, as the previous callback may have
        // destroyed either target.
        Component* receiver = receiverRef.Get();
        Collider2D* other = otherRef.Get();
        // Deactivated by an earlier receiver: an inactive object hears nothing.
        if (!receiver || !other || !receiver->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        const Call call{receiver, other, &collision, pair.trigger, phase};
        const Call* callPtr = &call;
        Lifecycle::Guard(*receiver, hook, [callPtr] { (*callPtr)(); });
    }
}

} // namespace engine
