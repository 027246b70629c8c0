/*
 * Keeps an object's local position, rotation and scale and derives world values from the chain of
 * parents. The hierarchy itself lives in GameObject, and parent and child look-ups here go through
 * it. Setters change local values and call MarkDirty, which invalidates the whole subtree; the
 * world matrix is rebuilt when next asked for. World setters convert into the parent's space and
 * then use the local setters. SetParent and SetSiblingIndex also move ownership of the object.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(Transform)

namespace {
// One counter for all transforms, so a version number is not given out twice.
std::uint64_t g_transformVersion = 0;
}

// Descendants are marked too, since their world matrices contain this one. The walk does not stop
// at a node that is already dirty, because its version must still change.
void Transform::MarkDirty() {
    m_dirty = true;
    m_version = ++g_transformVersion;
    GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        object.Child(i)->GetTransform().MarkDirty();
    }
}

std::uint64_t Transform::Version() const {
    return m_version;
}

void Transform::SetLocalPosition(const Vector3& position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    m_localRotation = rotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    m_localScale = scale;
    MarkDirty();
}

// Rebuilding asks the parent first, which cleans dirty ancestors on the way up. The result refers
// to the cached member, so a later rebuild changes it in place.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (m_dirty) {
        const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        const Transform* parent = Parent();
        m_localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
        m_dirty = false;
    }
    return m_localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    // The fourth column of the matrix holds the translation.
    return Vector3(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3));
}

// Composed from the quaternions and not read from the matrix, where scale is mixed in.
Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * m_localRotation : m_localRotation;
}

// Multiplies the scales per axis and ignores rotation, so under a rotated, unevenly scaled
// hierarchy it only approximates the matrix.
Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), m_localScale) : m_localScale;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Right() const {
    return Rotation() * Vector3::Right();
}
Vector3 Transform::Up() const {
    return Rotation() * Vector3::Up();
}
Vector3 Transform::Forward() const {
    return Rotation() * Vector3::Forward();
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    if (worldSpace) {
        SetPosition(Position() + delta);
    } else {
        // The delta is turned by the rotation but not scaled, so its length stays in world units.
        SetPosition(Position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own axes.
        SetRotation(turn * Rotation());
    } else {
        SetLocalRotation(m_localRotation * turn);
    }
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

// Uses rotation alone, so length is kept; TransformVector goes through the matrix and takes scale
// into account.
Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return Rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return WorldToLocalMatrix().MultiplyVector(vector);
}

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (Transform* p = t->Parent()) {
        t = p;
    }
    return const_cast<Transform*>(t);
}

std::size_t Transform::ChildCount() const {
    return GetGameObject().ChildCount();
}

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* child = GetGameObject().Child(index);
    return child ? &child->GetTransform() : nullptr;
}

// Walks one name per level: "a/b" finds child a, then its child b. An empty path gives this
// transform. The first child with a matching name is taken, without going back to try a later
// namesake.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (std::size_t i = 0; i < current->ChildCount(); ++i) {
            if (current->GetChild(i)->GetGameObject().Name() == name) {
                next = current->GetChild(i);
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which also lets SetParent refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

namespace {

void NotifyParentChanged(GameObject& object) {
    object.Visit([](GameObject& node) {
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            node.ComponentAt(i)->OnParentChanged();
        }
    });
}

} // namespace

// The checks come before the detach, so a refused move leaves the hierarchy as it was. From the
// detach on, the local unique_ptr owns the object until the new parent or the scene takes it.
void Transform::SetParent(Transform* parent, bool keepWorld) {
    GameObject& object = GetGameObject();
    if (parent == Parent()) {
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        Log::ErrorF("Cannot make '{}' a child of its own descendant '{}'", object.Name(),
                    parent->GetGameObject().Name());
        return;
    }
    Scene* scene = object.GetScene();
    if (!parent && !scene) {
        Log::ErrorF("'{}' has no scene to become a root of", object.Name());
        return;
    }
    // World values must be read while the old parent is still attached.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    if (!owned) {
        Log::ErrorF("'{}' is not owned by a parent or a scene and cannot be moved", object.Name());
        return;
    }
    if (parent) {
        parent->GetGameObject().AdoptChild(std::move(owned));
    } else {
        object.SetSceneRecursive(scene);
        scene->AddRoot(std::move(owned));
    }
    if (keepWorld) {
        const Transform* newParent = Parent();
        // Fields are written directly, not through the setters, so the subtree is marked dirty
        // just once below.
        m_localPosition =
            newParent ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
        m_localRotation =
            (newParent ? Quaternion::Inverse(newParent->Rotation()) * worldRotation : worldRotation)
                .Normalized();
        if (newParent) {
            const Vector3 parentScale = newParent->LossyScale();
            // World scale 6 under a parent scale of 2 gives 3. A zero parent scale cannot be
            // undone, so that axis takes the world value.
            auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
            m_localScale =
                Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                        divide(worldScale.z, parentScale.z));
        } else {
            m_localScale = worldScale;
        }
    }
    // Needed even without keepWorld: the same local values give another world matrix under the new
    // parent.
    MarkDirty();
    NotifyParentChanged(object);
    object.RefreshActive();
}

// Gives the position among the parent's children or the scene's roots, and 0 when there is
// neither.
std::size_t Transform::SiblingIndex() const {
    const GameObject& object = GetGameObject();
    if (const GameObject* parent = object.Parent()) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            if (parent->Child(i) == &object) {
                return i;
            }
        }
    } else if (const Scene* scene = object.GetScene()) {
        return scene->RootIndex(object);
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    GameObject& object = GetGameObject();
    if (GameObject* parent = object.Parent()) {
        auto owned = parent->DetachChild(object);
        // Clamped after the detach, so the index counts the remaining siblings: moving A in [A, B,
        // C] to 2 gives [B, C, A].
        index = std::min(index, parent->m_children.size());
        // The object goes straight into the child list, so its parent link is set here by hand.
        // Parent and local values stay the same, so no matrix becomes stale.
        object.m_parent = parent;
        parent->m_children.insert(parent->m_children.begin() + static_cast<std::ptrdiff_t>(index),
                                  std::move(owned));
    } else if (Scene* scene = object.GetScene()) {
        scene->MoveRoot(object, index);
    }
}

void Transform::SetAsLastSibling() {
    // -1 converts to the largest size_t, which the clamp for children turns into the end of the
    // list.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

} // namespace engine
