#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Placement of a game object: local position, rotation and scale relative to its parent, and
// the hierarchy (parent, ordered children). World values are derived and cached.
class Transform : public Component {
    ENGINE_OBJECT(Transform, Component, "engine::Transform")
public:
    Transform() = default;

    const Vector3& LocalPosition() const { return m_localPosition; }
    const Quaternion& LocalRotation() const { return m_localRotation; }
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        SetLocalRotation(Quaternion::Euler(degrees));
    }

    Vector3 Position() const;
    Quaternion Rotation() const;
    // Scale in world space, ignoring skew from rotated parents.
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;
    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Directions are rotated only; vectors are rotated and scaled.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    // Hierarchy.
    Transform* Parent() const;
    Transform* Root() const;
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    // Re-parents (null: to the scene root). keepWorld keeps world placement, else local values.
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Increases whenever this transform or a parent moves; lets renderers skip unchanged work.
    std::uint64_t Version() const;

protected:
    bool TakesPartInFrame() const override { return false; }
    void MarkDirty();

private:
    friend class GameObject;

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();

    mutable Matrix4x4 m_localToWorld;
    mutable bool m_dirty = true;
    std::uint64_t m_version = 0;

public:
    using FieldsOwner = Transform;
    static void DeclareFields(TypeBuilder<Transform>& builder) {
        builder.Field("position", &Transform::m_localPosition)
            .Field("rotation", &Transform::m_localRotation)
            .Field("scale", &Transform::m_localScale);
    }
};

} // namespace engine
