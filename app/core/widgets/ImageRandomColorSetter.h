#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/ARectTransform.h"

namespace engine {
class Image;
}

namespace Pemlo {

// Gives its image a bright random colour at creation (any hue, full saturation, brightness
// 0.5 to 1).
class ImageRandomColorSetter : public Kavri::ARectTransform {
    ENGINE_OBJECT(ImageRandomColorSetter, Kavri::ARectTransform, "Pemlo::ImageRandomColorSetter")
public:
    engine::Image* image();

    void OnCreated() override;

private:
    engine::Ref<engine::Image> m_image;
};

} // namespace Pemlo
