/*
 * Makes and copies materials as shared objects, and holds transparency between 0 and 1, storing
 * NaN or an infinity as 1, opaque.
 */
#include "platform/scene/Material.h"

#include <algorithm>
#include <cmath>

namespace scene {

std::shared_ptr<Material> Material::create(gfx::Color diffuse)
{
    return std::shared_ptr<Material>(new Material(diffuse));
}

void Material::setTransparency(double value)
{
    m_transparency = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 1.0;
}

std::shared_ptr<Material> Material::copy() const
{
    return std::shared_ptr<Material>(new Material(*this));
}

}
