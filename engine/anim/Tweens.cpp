/*
 * Builds the tweens for transforms, fades, tints and plain numbers and hands them to the current
 * app's TweenRunner. Each factory reduces to a `begin` action that reads the start value and an
 * `apply` action that writes an interpolated one, both passed to Start. The start value lives in
 * shared storage that both actions capture, and it is read only when the delay is over, so a
 * delayed tween begins from wherever its target is by then. Interpolation is unclamped throughout,
 * which lets overshooting eases go past the end value.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/AnimationModule.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tintable.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <memory>
#include <string>

namespace engine {
namespace {

// Null when there is no current animation module. Start reports that as an error; cancelling and
// the queries quietly answer zero or false.
TweenRunner* Runner() {
    AnimationModule* module = AnimationModule::Current();
    return module ? &module->Tweens() : nullptr;
}

// `target` is what Cancel and IsTweening match, `guard` is what the tween dies with. They differ
// for component tweens: removing just the component ends the tween although its object lives on.
TweenHandle Start(GameObject* target, Object* guard, float duration, Tween::Begin begin,
                  Tween::Apply apply) {
    TweenRunner* runner = Runner();
    if (!runner) {
        Log::Error("a tween was asked for without a running app");
        return {};
    }
    auto tween = std::make_shared<Tween>(duration, std::move(begin), std::move(apply));
    tween->SetTarget(Ref<GameObject>(target), Ref<Object>(guard));
    return runner->Add(std::move(tween));
}

// Written by `begin` and read by `apply`. It is held through a shared pointer because the two
// actions are separate closures; captured by value, each would have its own copy and `apply` would
// never see the start.
struct VectorSpan {
    Vector3 from;
    Vector3 to;
};

// A tween of one vector of the target's transform: `read` gives the start, `end` the end for
// that start, `write` applies a value.
template <typename Read, typename End, typename Write>
TweenHandle TransformTween(TweenTarget target, float duration, Read read, End end, Write write) {
    // The closures outlive this call, so they hold a Ref and look the object up each time instead
    // of keeping the raw pointer from `target`.
    Ref<GameObject> object(target.object);
    auto span = std::make_shared<VectorSpan>();
    return Start(
        target.object, target.object, duration,
        [object, span, read, end] {
            if (GameObject* o = object.Get()) {
                span->from = read(o->GetTransform());
                // Computed from the start just read, which is what makes relative ends such as
                // those of RotateBy and single-axis ends possible.
                span->to = end(span->from);
            }
        },
        [object, span, write](float eased) {
            if (GameObject* o = object.Get()) {
                write(o->GetTransform(), Vector3::LerpUnclamped(span->from, span->to, eased));
            }
        });
}

auto EndAt(const Vector3& to) {
    return [to](const Vector3&) { return to; };
}

// Takes the start by value and changes one component: from (1, 2, 3) with axis 0 and value 5 the
// end is (5, 2, 3).
auto EndWithAxis(int axis, float value) {
    return [axis, value](Vector3 from) {
        from[axis] = value;
        return from;
    };
}

// Sets one axis only, so a tween of x leaves y and z to whoever else moves them.
template <typename Get, typename Set>
auto WriteAxis(int axis, Get get, Set set) {
    return [axis, get, set](Transform& transform, const Vector3& value) {
        // Read afresh on every write rather than taken from the interpolated vector, whose other
        // axes still hold the values from the tween's start. This is how MoveX and MoveY can run
        // together on one object.
        Vector3 current = get(transform);
        current[axis] = value[axis];
        set(transform, current);
    };
}

const auto kWorldPosition = [](const Transform& t) { return t.Position(); };
const auto kLocalPosition = [](const Transform& t) { return t.LocalPosition(); };
const auto kSetWorldPosition = [](Transform& t, const Vector3& v) { t.SetPosition(v); };
const auto kSetLocalPosition = [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); };
const auto kLocalEuler = [](const Transform& t) { return t.LocalEulerAngles(); };
const auto kSetLocalEuler = [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); };

std::string TargetName(const TweenTarget& target) {
    return target.object ? target.object->Name() : std::string("a detached component");
}

template <typename Interface>
Component* FindInterface(const TweenTarget& target) {
    // A named component is the only candidate: if it lacks the interface the result is null, with
    // no search among the other components of its object.
    if (target.component) {
        return dynamic_cast<Interface*>(target.component) ? target.component : nullptr;
    }
    // The lookup yields an interface pointer, and the cast crosses from it to the Component that
    // implements it, since ComponentTween tracks its target as a Component.
    return target.object ? dynamic_cast<Component*>(target.object->GetComponent<Interface>())
                         : nullptr;
}

// A tween of one value of a component seen through `Interface`: `get` gives the start,
// `set(interface, start, eased)` applies.
template <typename Interface, typename Value, typename Get, typename Set>
TweenHandle ComponentTween(Component& component, float duration, Get get, Set set) {
    // The Ref is to the Component, so both actions cast to `Interface` on each call. A destroyed
    // component gives null, and the cast of null is null, which skips the access.
    Ref<Component> ref(&component);
    auto from = std::make_shared<Value>();
    return Start(
        component.GameObjectPtr(), &component, duration,
        [ref, from, get] {
            if (auto* driven = dynamic_cast<Interface*>(ref.Get())) {
                *from = get(*driven);
            }
        },
        [ref, from, set](float eased) {
            if (auto* driven = dynamic_cast<Interface*>(ref.Get())) {
                set(*driven, *from, eased);
            }
        });
}

} // namespace

// Fills both fields, so transform tweens work on the component's object while Fade and Tint stay
// with this very component.
TweenTarget::TweenTarget(Component& target) : object(target.GameObjectPtr()), component(&target) {}

TweenHandle Tweens::Move(TweenTarget target, const Vector3& to, float duration) {
    return TransformTween(target, duration, kWorldPosition, EndAt(to), kSetWorldPosition);
}

TweenHandle Tweens::MoveLocal(TweenTarget target, const Vector3& to, float duration) {
    return TransformTween(target, duration, kLocalPosition, EndAt(to), kSetLocalPosition);
}

TweenHandle Tweens::MoveX(TweenTarget target, float x, float duration) {
    // The end is a full vector, but the writer uses just its x.
    return TransformTween(target, duration, kWorldPosition, EndWithAxis(0, x),
                          WriteAxis(0, kWorldPosition, kSetWorldPosition));
}

TweenHandle Tweens::MoveY(TweenTarget target, float y, float duration) {
    return TransformTween(target, duration, kWorldPosition, EndWithAxis(1, y),
                          WriteAxis(1, kWorldPosition, kSetWorldPosition));
}

TweenHandle Tweens::MoveLocalX(TweenTarget target, float x, float duration) {
    return TransformTween(target, duration, kLocalPosition, EndWithAxis(0, x),
                          WriteAxis(0, kLocalPosition, kSetLocalPosition));
}

TweenHandle Tweens::MoveLocalY(TweenTarget target, float y, float duration) {
    return TransformTween(target, duration, kLocalPosition, EndWithAxis(1, y),
                          WriteAxis(1, kLocalPosition, kSetLocalPosition));
}

TweenHandle Tweens::Scale(TweenTarget target, const Vector3& to, float duration) {
    return TransformTween(
        target, duration, [](const Transform& t) { return t.LocalScale(); }, EndAt(to),
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

TweenHandle Tweens::Rotate(TweenTarget target, const Vector3& eulerTo, float duration) {
    auto shortWay = [eulerTo](const Vector3& from) {
        Vector3 to;
        for (int axis = 0; axis < 3; ++axis) {
            // The end is expressed relative to the start, not as the angle asked for. From 350 to
            // 10 the difference is +20, so the end is 370 and the interpolation turns 20 degrees
            // forward; going straight to 10 would turn 340 degrees back.
            to[axis] = from[axis] + Mathf::DeltaAngle(from[axis], eulerTo[axis]);
        }
        return to;
    };
    return TransformTween(target, duration, kLocalEuler, shortWay, kSetLocalEuler);
}

TweenHandle Tweens::RotateBy(TweenTarget target, const Vector3& eulerDelta, float duration) {
    return TransformTween(
        target, duration, kLocalEuler,
        [eulerDelta](const Vector3& from) { return from + eulerDelta; }, kSetLocalEuler);
}

TweenHandle Tweens::Fade(TweenTarget target, float alpha, float duration) {
    // Tried first, so an object that has both kinds of component fades through its IFadable and
    // its tint is left alone.
    if (Component* fadable = FindInterface<IFadable>(target)) {
        return ComponentTween<IFadable, float>(
            *fadable, duration, [](const IFadable& f) { return f.Alpha(); },
            [alpha](IFadable& f, float from, float eased) {
                f.SetAlpha(Mathf::LerpUnclamped(from, alpha, eased));
            });
    }
    if (Component* tintable = FindInterface<ITintable>(target)) {
        // Only the alpha: a colour tween may run on the same component.
        return ComponentTween<ITintable, float>(
            *tintable, duration, [](const ITintable& t) { return t.TintColor().a; },
            [alpha](ITintable& t, float from, float eased) {
                t.SetTintColor(t.TintColor().WithAlpha(Mathf::LerpUnclamped(from, alpha, eased)));
            });
    }
    Log::WarningF("Fade: '{}' has nothing that fades (IFadable or ITintable)",
                  target.object->Name());
    return {};
}

TweenHandle Tweens::Tint(TweenTarget target, const Color& to, float duration) {
    Component* tintable = FindInterface<ITintable>(target);
    if (!tintable) {
        Log::WarningF("Tint: '{}' has no ITintable", TargetName(target));
        return {};
    }
    return ComponentTween<ITintable, Color>(
        *tintable, duration, [](const ITintable& t) { return t.TintColor(); },
        [to](ITintable& t, const Color& from, float eased) {
            // Writes the whole colour, unlike Fade, which keeps the other channels as it finds
            // them.
            t.SetTintColor(Color::LerpUnclamped(from, to, eased));
        });
}

TweenHandle Tweens::Value(Object* owner, float from, float to, float duration,
                          std::function<void(float)> onUpdate) {
    // The owner may be either kind, and a component stands for its object when matching in Cancel.
    // A null owner passes through both casts as null, giving a tween with neither target nor
    // guard.
    GameObject* object = dynamic_cast<GameObject*>(owner);
    if (auto* component = dynamic_cast<Component*>(owner)) {
        object = component->GameObjectPtr();
    }
    // No `begin` is needed because `from` is already known. With 0 to 100, an eased fraction of
    // 0.25 hands 25 to the callback.
    return Start(object, owner, duration, nullptr,
                 [update = std::move(onUpdate), from, to](float eased) {
                     if (update) {
                         update(Mathf::LerpUnclamped(from, to, eased));
                     }
                 });
}

int Tweens::Cancel(TweenTarget target) {
    TweenRunner* runner = Runner();
    // Matching is by object, so passing a component also cancels the tweens of its object and of
    // the other components on it.
    return runner && target.object ? runner->Cancel(*target.object) : 0;
}

int Tweens::CancelAll() {
    TweenRunner* runner = Runner();
    return runner ? runner->CancelAll() : 0;
}

bool Tweens::IsTweening(TweenTarget target) {
    TweenRunner* runner = Runner();
    return runner && target.object && runner->IsTweening(*target.object);
}

std::size_t Tweens::ActiveCount() {
    TweenRunner* runner = Runner();
    return runner ? runner->ActiveCount() : 0;
}

} // namespace engine
