/*
 * Picks a random hue and brightness at creation and colours the image on the same object, looked
 * up on first use and then cached. Without an image nothing is drawn from the random generator.
 */
#include "app/core/widgets/ImageRandomColorSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "framework/utils/HSBColor.h"

namespace Pemlo {

ENGINE_REGISTER(ImageRandomColorSetter)

engine::Image* ImageRandomColorSetter::image() {
    if (!m_image) {
        m_image = GetGameObject().GetComponent<engine::Image>();
    }
    return m_image.Get();
}

void ImageRandomColorSetter::OnCreated() {
    ARectTransform::OnCreated();
    if (engine::Image* target = image()) {
        const float hue = engine::Random::Range(0.0f, 1.0f);
        const float brightness = engine::Random::Range(0.5f, 1.0f);
        target->SetColor(Kavri::HSBColor(hue, 1.0f, brightness, 1.0f).ToColor());
    }
}

} // namespace Pemlo
