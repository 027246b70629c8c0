/*
 * Gives each object a unique id and a shared RefBlock through which handles learn that it is gone.
 * The constructor points the block at the object and the destructor clears it, while handles may
 * keep the block itself alive.
 */
#include "engine/core/Object.h"

#include "engine/core/Demangle.h"
#include "engine/core/Reflection.h"

#include <atomic>

namespace engine {
namespace {

// Atomic because decoder threads may make plain assets (never scene objects) off the main thread.
std::uint64_t NextInstanceId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: ids must differ, but they order no other memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

void ThrowMissingReference(const char* typeName) {
    throw MissingReferenceError("The object of type " + Demangle(typeName) +
                                " has been destroyed but is still being accessed");
}

const std::shared_ptr<RefBlock>& RefBlockOf(const Object* object) {
    return object->RefBlockPtr();
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : m_name(std::move(name)), m_instanceId(NextInstanceId()),
      m_refBlock(std::make_shared<RefBlock>()) {
    m_refBlock->target = this;
}

// Runs after the destructors of derived classes, so the block still points here during those.
Object::~Object() {
    m_refBlock->target = nullptr;
}

const TypeInfo& Object::StaticType() {
    // Never deleted, so the type stays valid during static destruction; std::cref keeps the lambda
    // from returning a copy.
    static const TypeInfo& info = [] {
        auto* type = new TypeInfo();
        type->fullName = "engine::Object";
        type->simpleName = "Object";
        type->isObject = true;
        type->fromObject = [](Object* o) -> void* { return o; };
        type->fromConstObject = [](const Object* o) -> const void* { return o; };
        return std::cref(*type);
    }();
    return info;
}

} // namespace engine
