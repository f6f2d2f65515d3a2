// The slider bar's configuration.

#include "app/controls/SliderBarView.h"

#include "app/controls/ColoredBarView.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewSnapshots.h"

namespace orv {

namespace {
// Turns either a ready picture or a pair of colours into a configured slider. Both `create`
// overloads start with `makeBar`, set the two track images and finish with `stylePopUp`, so a
// change to the pop-up's look reaches both. The insets here keep the track's ends from being
// distorted when it stretches, and both kinds of track use them.
const gfx::EdgeInsets trackCaps { 0, 4, 0, 4 };

// The slider takes images rather than colours, so a solid colour is drawn as a view first; that
// view is dropped on return.
gfx::Image coloredTrack(double width, gfx::Color color)
{
    auto bar = ColoredBarView::create(gfx::Rect(0, 0, width, 2));
    bar->setBackgroundColor(color);
    return imageFromView(*bar).resizable(trackCaps);
}
}

std::shared_ptr<ui::ValueTrackingSlider> SliderBarView::makeBar(gfx::Rect frame)
{
    auto bar = ui::ValueTrackingSlider::create(frame);
    bar->setAutoAdjustTrackColor(false);
    return bar;
}

static void stylePopUp(ui::ValueTrackingSlider& bar)
{
    bar.setPopUpCornerRadius(2);
    bar.setPopUpColor(gfx::Color::black());
    bar.setPopUpFont(uiFont(shell::defaultFont(25)));
    bar.setPopUpTextColor(offWhite());
    bar.setPopUpMinimumWidth(80);
}

std::shared_ptr<ui::ValueTrackingSlider> SliderBarView::create(gfx::Rect frame, const gfx::Image& backImage)
{
    auto bar = makeBar(frame);
    auto track = backImage.resizable(trackCaps);
    bar->setMinimumTrackImage(track);
    bar->setMaximumTrackImage(track);
    stylePopUp(*bar);
    return bar;
}

std::shared_ptr<ui::ValueTrackingSlider> SliderBarView::create(gfx::Rect frame, gfx::Color color, gfx::Color backColor)
{
    auto bar = makeBar(frame);
    bar->setMinimumTrackImage(coloredTrack(frame.width(), color));
    bar->setMaximumTrackImage(coloredTrack(frame.width(), backColor));
    stylePopUp(*bar);
    return bar;
}

}
