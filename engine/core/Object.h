/*
 * Declares the base class that carries a name, an id fixed at construction and the block that
 * handles share. Derived classes override GetType to report their own type and otherwise answer as
 * their base does.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Name and identity of everything the engine manages (game objects, components, assets).
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy would repeat the id and share a block that can point at only one object.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
    using FieldsOwner = Object;
    using MethodsOwner = Object;
    static void DeclareFields(TypeBuilder<Object>&) {}
    static void DeclareMethods(TypeBuilder<Object>&) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    std::uint64_t InstanceId() const { return m_instanceId; }

    const std::shared_ptr<RefBlock>& RefBlockPtr() const { return m_refBlock; }

private:
    std::string m_name;
    std::uint64_t m_instanceId;
    std::shared_ptr<RefBlock> m_refBlock;
};

} // namespace engine
