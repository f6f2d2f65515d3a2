/*
 * Makes a button whose picture is a BasicFrameLines view, and dims both together while it is
 * pressed.
 */
#include "app/viewfinder/FramelinesSubButton.h"

#include "app/viewfinder/BasicFrameLines.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<FramelinesSubButton> FramelinesSubButton::create(gfx::Rect frame)
{
    std::shared_ptr<FramelinesSubButton> button(new FramelinesSubButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<FramelinesSubButton> FramelinesSubButton::create(
    gfx::Rect frame, FramelineMarkings::Style style, std::function<void()> closure)
{
    // Goes through the plain overload, so the button is prepared before the preview is added. A
    // button made by that overload alone has no preview, and its frameLines() is null.
    auto button = create(frame);
    // A button of 60 by 40 gets a preview of 56 by 36.
    button->m_frameLines = BasicFrameLines::create(button->bounds().insetBy(2, 2));
    button->addSubview(button->m_frameLines);
    centerInSuperView(*button->m_frameLines);
    button->m_frameLines->setLinesColor(appColor());
    button->m_frameLines->setStyle(style);
    button->m_frameLines->setLineWidth(2);
    button->m_frameLines->setUserInteractionEnabled(false);
    button->setDidTouchUpInside(std::move(closure));
    return button;
}

FramelinesSubButton::FramelinesSubButton(gfx::Rect frame)
    : StandardButton(frame)
{
}

void FramelinesSubButton::touchDownEffects()
{
    // Alpha set on the button also dims the preview, its subview.
    setAlpha(0.5);
    setNeedsDisplay();
}

void FramelinesSubButton::touchUpEffects()
{
    setAlpha(1);
    setNeedsDisplay();
}

}
