/*
 * Animates a view's centre, border, corner radius, rotation and scale, and a layout constraint's
 * constant. Each prepare reads the start value into from, and the inherited calc derives toCalc
 * from it, so prepare must come before calc and calc before the first frame. The inherited proceed
 * then calls update to blend the two. Rotation and scale only store a matrix in m_transform; the
 * others write to the view or constraint directly. Once the view is gone, reads and writes are
 * skipped but the timing still runs to its end.
 */
#include "app/animation/CheetahLayerProperties.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

#include <cmath>

namespace orv {

std::shared_ptr<CheetahLayerPositionProperty> CheetahLayerPositionProperty::create(
    const std::shared_ptr<ui::View>& view, gfx::Point position, bool relative)
{
    // Only the target, view and relative flag are set here; from and toCalc keep their defaults
    // until prepare and calc run.
    return makeCheetahProperty<CheetahLayerPositionProperty>(view, position, relative);
}

void CheetahLayerPositionProperty::prepare()
{
    CheetahProperty::prepare();
    if (auto view = this->view())
        from = view->center();
}

void CheetahLayerPositionProperty::update()
{
    if (auto view = this->view())
        view->setCenter(calculateCGPoint(from, toCalc));
}

std::shared_ptr<CheetahLayerRotationProperty> CheetahLayerRotationProperty::create(
    const std::shared_ptr<ui::View>& view, double rotation, bool relative)
{
    return makeCheetahProperty<CheetahLayerRotationProperty>(view, rotation, relative);
}

void CheetahLayerRotationProperty::prepare()
{
    CheetahProperty::prepare();
    if (auto view = this->view()) {
        auto t = view->transform();
        // atan2 yields an angle between -pi and pi and ignores a uniform positive scale: a = 0, b
        // = 2 reads as pi/2. A view turned by 3pi/2 therefore starts from -pi/2.
        from = std::atan2(t.b, t.a);
    }
}

void CheetahLayerRotationProperty::update()
{
    if (view())
        m_transform = gfx::AffineTransform::rotation(calculateCGFloat(from, toCalc));
}

std::shared_ptr<CheetahLayerScaleProperty> CheetahLayerScaleProperty::create(
    const std::shared_ptr<ui::View>& view, gfx::Point scale)
{
    return makeCheetahProperty<CheetahLayerScaleProperty>(view, scale, false);
}

void CheetahLayerScaleProperty::prepare()
{
    CheetahProperty::prepare();
    if (auto view = this->view()) {
        auto t = view->transform();
        // The lengths of (a, b) and (c, d) give the factors even when the view is rotated: a = 0,
        // b = 2, c = -3, d = 0 reads as (2, 3), where a and d alone would read as 0.
        from = { std::sqrt(t.a * t.a + t.b * t.b), std::sqrt(t.c * t.c + t.d * t.d) };
    }
}

void CheetahLayerScaleProperty::update()
{
    if (view()) {
        auto scale = calculateCGPoint(from, toCalc);
        m_transform = gfx::AffineTransform::scaling(scale.x, scale.y);
    }
}

std::shared_ptr<CheetahLayerBorderWidthProperty> CheetahLayerBorderWidthProperty::create(
    const std::shared_ptr<ui::View>& view, double borderWidth)
{
    return makeCheetahProperty<CheetahLayerBorderWidthProperty>(view, borderWidth, false);
}

void CheetahLayerBorderWidthProperty::prepare()
{
    CheetahProperty::prepare();
    if (auto view = this->view())
        from = view->borderWidth();
}

void CheetahLayerBorderWidthProperty::update()
{
    if (auto view = this->view())
        view->setBorderWidth(calculateCGFloat(from, toCalc));
}

std::shared_ptr<CheetahLayerCornerRadiusProperty> CheetahLayerCornerRadiusProperty::create(
    const std::shared_ptr<ui::View>& view, double cornerRadius)
{
    return makeCheetahProperty<CheetahLayerCornerRadiusProperty>(view, cornerRadius, false);
}

void CheetahLayerCornerRadiusProperty::prepare()
{
    CheetahProperty::prepare();
    if (auto view = this->view())
        from = view->cornerRadius();
}

void CheetahLayerCornerRadiusProperty::update()
{
    if (auto view = this->view())
        view->setCornerRadius(calculateCGFloat(from, toCalc));
}

std::shared_ptr<CheetahLayerBorderColorProperty> CheetahLayerBorderColorProperty::create(
    const std::shared_ptr<ui::View>& view, const gfx::Color& borderColor)
{
    return makeCheetahProperty<CheetahLayerBorderColorProperty>(view, std::optional<gfx::Color>(borderColor), false);
}

void CheetahLayerBorderColorProperty::prepare()
{
    CheetahProperty::prepare();
    // The view always has a border colour; black is also what a layer without one starts from.
    if (auto view = this->view())
        from = view->borderColor();
}

void CheetahLayerBorderColorProperty::update()
{
    auto view = this->view();
    // toCalc is empty until calc has run, and a frame before that writes nothing.
    if (view && toCalc)
        view->setBorderColor(calculateUIColor(from.value_or(gfx::Color::black()), *toCalc));
}

std::shared_ptr<CheetahConstraintProperty> CheetahConstraintProperty::create(const std::shared_ptr<ui::View>& view,
    const std::shared_ptr<ui::LayoutConstraint>& constraint, double constant, bool relative)
{
    auto property = makeCheetahProperty<CheetahConstraintProperty>(view, constant, relative);
    // The shared maker knows nothing of constraints, so the weak reference is set afterwards;
    // without it, prepare and update would do nothing.
    property->m_constraint = constraint;
    return property;
}

void CheetahConstraintProperty::prepare()
{
    CheetahProperty::prepare();
    auto constraint = this->constraint();
    if (view() && constraint)
        from = constraint->constant();
}

void CheetahConstraintProperty::update()
{
    auto constraint = this->constraint();
    // The view is only checked for being alive: once it is gone, a surviving constraint is left as
    // it stands.
    if (view() && constraint)
        constraint->setConstant(calculateCGFloat(from, toCalc));
}

}
