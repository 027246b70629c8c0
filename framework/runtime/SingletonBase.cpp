/*
 * Names a singleton by its dynamic class, not by SingletonBase.
 */
#include "framework/runtime/SingletonBase.h"

#include "framework/runtime/TypeName.h"

namespace Kavri {

std::string SingletonBase::name() const {
    return SimpleClassName(typeid(*this));
}

} // namespace Kavri
