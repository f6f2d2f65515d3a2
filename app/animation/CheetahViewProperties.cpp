/*
 * Animates a view's size, frame, alpha and background colour, and a label's text colour. prepare
 * reads the start value afresh each time, so the movement begins from wherever the view stands
 * then; calc derives toCalc from it and update writes the blend. The weakly held view is locked
 * anew in each call, so a view destroyed midway only ends the writes. The two colour properties
 * pass their start through startColor, since it may be missing.
 */
#include "app/animation/CheetahViewProperties.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace orv {

namespace {

/// Colours missing at the start fade in from the target's hue.
gfx::Color startColor(const std::optional<gfx::Color>& from, const std::optional<gfx::Color>& to)
{
    if (from)
        return *from;
    // Sharing red, green and blue with the target means only alpha changes: towards opaque red,
    // linear progress 0.5 gives red at alpha 0.5. Another transparent colour would shift the hue
    // on the way.
    return to ? to->withAlpha(0) : gfx::Color::clear();
}

}

std::shared_ptr<CheetahViewSizeProperty> CheetahViewSizeProperty::create(
    const std::shared_ptr<ui::View>& view, gfx::Size size, bool relative)
{
    return makeCheetahProperty<CheetahViewSizeProperty>(view, size, relative);
}

void CheetahViewSizeProperty::prepare()
{
    CheetahProperty::prepare();
    if (auto view = this->view())
        from = view->bounds().size;
}

void CheetahViewSizeProperty::update()
{
    if (auto view = this->view())
        view->setBounds({ { 0, 0 }, calculateCGSize(from, toCalc) });
}

std::shared_ptr<CheetahViewFrameProperty> CheetahViewFrameProperty::create(
    const std::shared_ptr<ui::View>& view, const gfx::Rect& frame, bool relative)
{
    // A relative frame of (5, 0, 20, 0) on a view at (10, 10, 100, 50) ends at (15, 10, 120, 50).
    return makeCheetahProperty<CheetahViewFrameProperty>(view, frame, relative);
}

void CheetahViewFrameProperty::prepare()
{
    CheetahProperty::prepare();
    if (auto view = this->view())
        from = view->frame();
}

void CheetahViewFrameProperty::update()
{
    if (auto view = this->view())
        view->setFrame(calculateCGRect(from, toCalc));
}

std::shared_ptr<CheetahViewAlphaProperty> CheetahViewAlphaProperty::create(
    const std::shared_ptr<ui::View>& view, double alpha, bool relative)
{
    return makeCheetahProperty<CheetahViewAlphaProperty>(view, alpha, relative);
}

void CheetahViewAlphaProperty::prepare()
{
    CheetahProperty::prepare();
    if (auto view = this->view())
        from = view->alpha();
}

void CheetahViewAlphaProperty::update()
{
    if (auto view = this->view())
        view->setAlpha(calculateCGFloat(from, toCalc));
}

std::shared_ptr<CheetahViewBackgroundColorProperty> CheetahViewBackgroundColorProperty::create(
    const std::shared_ptr<ui::View>& view, const gfx::Color& color, bool relative)
{
    return makeCheetahProperty<CheetahViewBackgroundColorProperty>(view, std::optional<gfx::Color>(color), relative);
}

void CheetahViewBackgroundColorProperty::prepare()
{
    CheetahProperty::prepare();
    if (auto view = this->view())
        from = view->backgroundColor();
}

void CheetahViewBackgroundColorProperty::update()
{
    auto view = this->view();
    if (!view || !toCalc)
        return;
    // The substitute start is not stored in from, so calc still sees a missing start and takes a
    // relative target as given.
    view->setBackgroundColor(calculateUIColor(startColor(from, toCalc), *toCalc));
}

std::shared_ptr<CheetahTextColorProperty> CheetahTextColorProperty::create(
    const std::shared_ptr<ui::View>& view, const gfx::Color& textColor, bool relative)
{
    return makeCheetahProperty<CheetahTextColorProperty>(view, std::optional<gfx::Color>(textColor), relative);
}

void CheetahTextColorProperty::prepare()
{
    auto label = std::dynamic_pointer_cast<ui::Label>(view());
    if (!label)
        return;
    CheetahProperty::prepare();
    from = label->textColor();
}

void CheetahTextColorProperty::update()
{
    auto label = std::dynamic_pointer_cast<ui::Label>(view());
    // proceed keeps time whatever the view is, so on a view that is not a label the completion
    // still runs though nothing is written.
    if (!label || !toCalc)
        return;
    label->setTextColor(calculateUIColor(startColor(from, toCalc), *toCalc));
}

}
