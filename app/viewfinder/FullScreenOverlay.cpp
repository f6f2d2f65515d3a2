/*
 * Places two hints and the focal-length readout once, from the bounds at creation; nothing here
 * moves them when the view is resized later.
 */
#include "app/viewfinder/FullScreenOverlay.h"

#include "app/viewfinder/FullScreenLensChange.h"

#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<FullScreenOverlay> FullScreenOverlay::create(gfx::Rect frame)
{
    std::shared_ptr<FullScreenOverlay> view(new FullScreenOverlay(frame));
    view->build();
    return view;
}

FullScreenOverlay::FullScreenOverlay(gfx::Rect frame)
    : ui::View(frame)
{
}

void FullScreenOverlay::build()
{
    double w = bounds().width();
    m_tapVolumeButtons
        = StandardLabel::create({ 0, 0, 200, 20 }, 10, gfx::TextAlignment::right, "Tap Volume buttons to save image");
    addSubview(m_tapVolumeButtons);
    placeAtBottom(*m_tapVolumeButtons);
    setX(*m_tapVolumeButtons, leftInset() + 10);

    m_swipeInstructions
        = StandardLabel::create({ 0, 0, 200, 20 }, 10, gfx::TextAlignment::right, "Swipe to change focal length");
    addSubview(m_swipeInstructions);
    placeAtBottom(*m_swipeInstructions);
    // With w = 800 and a right inset of 40, the hint ends at 750 and begins at 550.
    setRightX(*m_swipeInstructions, w - rightInset() - 10);

    // The readout keeps 20 points from the top and right edges without adding the inset: with w =
    // 800 it spans 680 to 780.
    m_fullscreenLensMM = makeView<FullScreenLensChange>(100, 20);
    setY(*m_fullscreenLensMM, 20);
    addSubview(m_fullscreenLensMM);
    setRightX(*m_fullscreenLensMM, w - 20);

    setUserInteractionEnabled(false);
}

}
