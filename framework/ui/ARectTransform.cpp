/*
 * Casts the transform once and records that in a flag, so even a null result is not looked up
 * again.
 */
#include "framework/ui/ARectTransform.h"

namespace Kavri {

ENGINE_REGISTER(ARectTransform)

engine::RectTransform* ARectTransform::rectTransform() {
    if (!m_rectTransformLooked) {
        m_rectTransformLooked = true;
        m_rectTransform = dynamic_cast<engine::RectTransform*>(&GetTransform());
    }
    return m_rectTransform.Get();
}

} // namespace Kavri
