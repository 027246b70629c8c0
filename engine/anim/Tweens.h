#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <functional>

namespace engine {

class Component;
class GameObject;
class Object;

// What a tween drives: an object (its transform, or its first fadable / tintable component) or
// one component. Only used during the call; tweens keep weak handles.
struct TweenTarget {
    TweenTarget(GameObject& object) : object(&object) {}
    TweenTarget(Component& component);

    GameObject* object = nullptr;
    Component* component = nullptr;
};

// Tweens of the current app. Each starts its values when its delay is over, moves on in step 5
// of every frame (scaled time unless told otherwise) and dies, without further calls, with the
// object or component it drives. Without a running app they log an error and answer an empty
// handle.
class Tweens {
public:
    // World position, local position, or one axis of either.
    static TweenHandle Move(TweenTarget target, const Vector3& to, float duration);
    static TweenHandle MoveLocal(TweenTarget target, const Vector3& to, float duration);
    static TweenHandle MoveX(TweenTarget target, float x, float duration);
    static TweenHandle MoveY(TweenTarget target, float y, float duration);
    static TweenHandle MoveLocalX(TweenTarget target, float x, float duration);
    static TweenHandle MoveLocalY(TweenTarget target, float y, float duration);
    // Local scale.
    static TweenHandle Scale(TweenTarget target, const Vector3& to, float duration);
    // Local Euler angles, each the short way round.
    static TweenHandle Rotate(TweenTarget target, const Vector3& eulerTo, float duration);
    // Local Euler angles by a turn (a full 360 spins once).
    static TweenHandle RotateBy(TweenTarget target, const Vector3& eulerDelta, float duration);
    // Alpha of an IFadable (canvas group) or, failing that, of an ITintable's colour (sprite,
    // image, text). An object target takes its first IFadable, else its first ITintable.
    static TweenHandle Fade(TweenTarget target, float alpha, float duration);
    // Colour of an ITintable.
    static TweenHandle Tint(TweenTarget target, const Color& to, float duration);
    // A number from `from` to `to`, handed to `onUpdate` every frame. With an owner (an object
    // or component) the tween dies with it and Cancel(owner's object) stops it.
    static TweenHandle Value(Object* owner, float from, float to, float duration,
                             std::function<void(float)> onUpdate);

    // Cancel without completion callbacks; the counts are of tweens cancelled.
    static int Cancel(TweenTarget target);
    static void Cancel(const TweenHandle& handle) { handle.Cancel(); }
    static int CancelAll();
    static bool IsTweening(TweenTarget target);
    static std::size_t ActiveCount();
};

} // namespace engine
