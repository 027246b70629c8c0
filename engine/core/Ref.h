#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct RefBlock {
    Object* target = nullptr;
};

// Thrown when code dereferences a handle whose target is gone. The frame loop catches it and
// logs it with the component's class, so one bad handle never stops the app.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowMissingReference(const char* typeName);
const std::shared_ptr<RefBlock>& RefBlockOf(const Object* object);

// A weak handle to an engine object. Tests false once the target has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);

    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : m_block(other.Block()), m_ptr(other.Get()) {
        if (!m_ptr) {
            m_block.reset();
        }
    }

    T* Get() const { return (m_block && m_block->target) ? m_ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) {
            ThrowMissingReference(typeid(T).name());
        }
        return p;
    }
    T& operator*() const { return *operator->(); }

    // Handles compare by their live target; two dead handles are equal (both are "null").
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        m_block.reset();
        m_ptr = nullptr;
    }

    const std::shared_ptr<RefBlock>& Block() const { return m_block; }

private:
    std::shared_ptr<RefBlock> m_block;
    T* m_ptr = nullptr;
};

// dynamic_cast for handles: empty when the target is not a U or is gone.
template <typename U, typename T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

template <typename T>
Ref<T>::Ref(T* target) : m_ptr(target) {
    if (target) {
        m_block = RefBlockOf(target);
    }
}

} // namespace engine
