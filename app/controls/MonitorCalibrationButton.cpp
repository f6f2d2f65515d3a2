// The monitor calibration button's label, pill and icon.

#include "app/controls/MonitorCalibrationButton.h"

#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

// Shapes a pill around its text: the two-argument create sets the colours, fits the label and then
// sizes the button to it, so the width passed in does not decide the final one. draw places the
// icon anew from the current height. The one-argument create adds no label and leaves offsetLabel
// null.
MonitorCalibrationButton::MonitorCalibrationButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<MonitorCalibrationButton> MonitorCalibrationButton::create(gfx::Rect frame)
{
    std::shared_ptr<MonitorCalibrationButton> button(new MonitorCalibrationButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<MonitorCalibrationButton> MonitorCalibrationButton::create(
    gfx::Rect frame, std::function<void()> closure)
{
    const double w = frame.width(), h = frame.height();
    auto button = create(frame);
    button->setDidTouchUpInside(std::move(closure));
    button->setColorToUse(buttonGrey());
    button->setBackgroundColor(gfx::Color::darkGray().withAlpha(0.2));
    // Needs colorToUse set just before, as the optional is dereferenced; the label below then
    // takes its text colour from currentColor.
    button->setCurrentColor(*button->colorToUse());
    button->setNeedsDisplay();
    button->m_offsetLabel
        = StandardLabel::create({ 60, 0, w - h, h }, 16, gfx::TextAlignment::center, "Adjust Exposure to Monitor");
    button->m_offsetLabel->setTextColor(button->currentColor());
    button->addSubview(button->m_offsetLabel);
    button->m_offsetLabel->sizeToFit();
    setCenterY(*button->m_offsetLabel, halfHeight(*button));
    // A label that runs from x 60 to 260 makes the button 280 wide.
    setWidth(*button, rightX(*button->m_offsetLabel) + 20);
    makeRounded(*button);
    return button;
}

void MonitorCalibrationButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    const double h = bounds().height();
    setIconRect(gfx::Rect(20, (h - 20) / 2, 20, 20));
    DrawingArguments arguments;
    arguments.frame = *iconRect();
    arguments.fillColor = currentColor();
    // drawArt is given no context, so this one is made current until the scope ends.
    gfx::CurrentContextScope scope(context);
    drawArt("OrvaneIcons", makeSelector("drawMonitor", { "frame", "fillColor" }), arguments);
}

}
