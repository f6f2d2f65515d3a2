/*
 * Lays out a title, a slider and a percentage button in one row and keeps the button's text in
 * step with the slider. `build()` works from left to right, each part placed from the right edge
 * of the one before. Afterwards `stringForValue()` is the path for values: it formats the text,
 * puts it on the button and passes the request on to `report()`.
 */
#include "app/viewfinder/ScaleSlider.h"

#include "app/controls/DarkToLightBarView.h"
#include "app/controls/SliderBarView.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewSnapshots.h"

#include <algorithm>

namespace orv {

std::shared_ptr<ScaleSlider> ScaleSlider::create(
    gfx::Rect frame, const std::string& title, std::function<void(float)> sliderChangedClosure)
{
    std::shared_ptr<ScaleSlider> row(new ScaleSlider(frame));
    row->build(title, std::move(sliderChangedClosure));
    return row;
}

ScaleSlider::ScaleSlider(gfx::Rect frame)
    : BlackAndWhiteSlider(frame)
{
}

void ScaleSlider::build(const std::string& title, std::function<void(float)> closure)
{
    sliderChanged = std::move(closure);
    double w = bounds().width();
    double h = bounds().height();

    auto label = StandardLabel::create(gfx::Rect(5, 0, w, h), 15, gfx::TextAlignment::left, title);
    // Fitted to its text, the spaced title needs no shortening.
    label->setLineBreakMode(gfx::LineBreakMode::byClipping);
    setKerning(*label, 3);
    addSubview(label);
    // Fitting changes both dimensions; the width is kept for `titleEnd`, and the height is put
    // back to the row's below.
    label->sizeToFit();
    label->setTextColor(offWhite());
    setHeight(*label, h);
    setTitleLabel(label);
    double titleEnd = rightX(*label);

    // The 140 points cover the gap of 15 before the track, the gap of 20 after it, the 100-point
    // button and 5 at the end. In a row of 400 with the title ending at 105, the track is 155 wide
    // and the button spans 295 to 395.
    double trackWidth = std::max(1.0, w - titleEnd - 140);
    auto track = imageFromView(*DarkToLightBarView::create(gfx::Rect(0, 0, trackWidth, 10)));
    auto bar = SliderBarView::create(gfx::Rect(titleEnd + 15, 0, trackWidth, h), track);
    addSubview(bar);
    adoptSlider(bar);

    m_scaleButton = StandardButton::create(
        gfx::Rect(0, 0, 100, 40), "100%", gfx::Color::white(), StandardButton::StandArdButtonType::outlined);
    addSubview(m_scaleButton);
    setX(*m_scaleButton, rightX(*bar) + 20);
    setCenterY(*m_scaleButton, centerY(*bar));
}

std::optional<std::string> ScaleSlider::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    std::string text = roundTo(value * 100, 0) + "%";
    // The slider is adopted in `build()` before the button exists, so a request made that early
    // must find the pointer null and skip it.
    if (m_scaleButton)
        m_scaleButton->setText(text);
    report(asking);
    return text;
}

void ScaleSlider::hidePopUp()
{
    if (slider() && slider()->popUpView())
        slider()->popUpView()->setHidden(true);
}

}
