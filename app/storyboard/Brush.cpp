// Brush: the eraser's blend mode and the derived colour and width.

#include "app/storyboard/Brush.h"

#include "app/foundation/ColorConversions.h"

#include "platform/core/DeviceProfile.h"

namespace orv {

// Works out a stroke's colour and point width from the brush's fields at each read, and keeps the
// eraser flag and blend mode in step.
std::shared_ptr<Brush> Brush::create()
{
    return std::shared_ptr<Brush>(new Brush());
}

void Brush::setIsEraser(bool value)
{
    m_isEraser = value;
    m_blendMode = value ? gfx::BlendMode::clear : gfx::BlendMode::normal;
}

gfx::Color Brush::colorWithOpacity() const
{
    return colorByChangingAlphaTo(color, alpha);
}

double Brush::lineWidth() const
{
    // A width of 10 at scale 2 gives 5; a scale of zero or less divides by 1.
    double scale = pf::currentDeviceProfile().scale;
    return width / (scale > 0 ? scale : 1);
}

}
