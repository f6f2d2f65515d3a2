// The slider rows: building the title and the bar, the kinds' tracks and pop-up texts, and the value reports.

#include "app/controls/SimpleSlider.h"
#include "app/controls/CalibrationExposureSlider.h"
#include "app/controls/FocusSlider.h"

#include "app/controls/DarkToLightBarView.h"
#include "app/controls/SliderBarView.h"
#include "app/controls/TintBarView.h"
#include "app/controls/WBTintView.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewSnapshots.h"

#include <cmath>

namespace orv {

// Builds slider rows for three classes through the one template `make`, which fills in the
// closure, colour and kind and then lets `setUp` create the title and the bar. From then on the
// bar drives the row: each text request reaches `stringForValue`, which in the base and
// calibration rows first passes the bar's value to `sliderChanged` and then formats the text.
// Reporting thus hangs on text requests, and an override that leaves out `reportValue` reports
// nothing. Code that touches the bar checks for null, except in `setUp`, which creates it.
SimpleSlider::SimpleSlider(gfx::Rect frame)
    : ui::View(frame)
    , m_sliderColor(appColor())
{
}

// A given colour overrides `type`; without one the constructor's accent colour stays. `setUp`
// comes last because it switches on the kind, and it cannot move into the constructor: it calls
// `shared_from_this()`, which needs an owning shared pointer, and a virtual call there would not
// reach an override in `T`.
template <class T>
std::shared_ptr<T> SimpleSlider::make(
    gfx::Rect frame, const std::string& title, std::optional<gfx::Color> color, SliderType type, Changed changed)
{
    std::shared_ptr<T> row(new T(frame));
    row->sliderChanged = std::move(changed);
    if (color) {
        row->m_sliderColor = *color;
        // The comparisons are for equality, so a yellow that differs slightly from `yellow()`
        // stays `colored` and gets a plain two-colour track.
        type = SliderType::colored;
        if (*color == gfx::Color::black())
            type = SliderType::blackAndWhite;
        else if (*color == yellow())
            type = SliderType::wb;
        else if (*color == purple())
            type = SliderType::tint;
    }
    row->m_sliderType = type;
    row->setUp(title);
    return row;
}

std::shared_ptr<SimpleSlider> SimpleSlider::create(
    gfx::Rect frame, const std::string& title, gfx::Color color, Changed sliderChangedClosure)
{
    return make<SimpleSlider>(frame, title, color, SliderType::colored, std::move(sliderChangedClosure));
}

std::shared_ptr<SimpleSlider> SimpleSlider::create(
    gfx::Rect frame, const std::string& title, SliderType type, Changed sliderChangedClosure)
{
    return make<SimpleSlider>(frame, title, std::nullopt, type, std::move(sliderChangedClosure));
}

std::shared_ptr<FocusSlider> FocusSlider::create(
    gfx::Rect frame, const std::string& title, SliderType type, Changed sliderChangedClosure)
{
    return make<FocusSlider>(frame, title, std::nullopt, type, std::move(sliderChangedClosure));
}

std::shared_ptr<CalibrationExposureSlider> CalibrationExposureSlider::create(
    gfx::Rect frame, const std::string& title, SliderType type, Changed sliderChangedClosure)
{
    return make<CalibrationExposureSlider>(frame, title, std::nullopt, type, std::move(sliderChangedClosure));
}

void SimpleSlider::setUp(const std::string& title)
{
    m_titleLabel = StandardLabel::create(gfx::Rect(20, 0, 100, 50), 15, gfx::TextAlignment::left, title);
    // Fitted to its text, the spaced title needs no shortening (which would cut spaced text short).
    m_titleLabel->setLineBreakMode(gfx::LineBreakMode::byClipping);
    // Spacing goes on before `sizeToFit()` so that the fitted width includes it; the bar's
    // position below is computed from that width.
    setKerning(*m_titleLabel, 5);
    addSubview(m_titleLabel);
    m_titleLabel->sizeToFit();
    m_titleLabel->setTextColor(offWhite());
    verticallyCenterInSuperView(*m_titleLabel);

    double rowWidth = width(*this);
    double rowHeight = height(*this);
    // With a title whose right edge is at 80, the bar starts at 95 and is 225 wide in a row of
    // 320. An empty title gives the bar the whole row.
    double barX = title.empty() ? 0 : rightX(*m_titleLabel) + 15;
    double barWidth = rowWidth - barX;
    gfx::Rect barFrame(0, 0, barWidth, rowHeight);
    gfx::Rect trackFrame(0, 0, barWidth, 2);
    // The gradient views live only long enough to be turned into pictures; the bar keeps the
    // picture, not the view.
    switch (m_sliderType) {
    case SliderType::blackAndWhite:
        m_slider = SliderBarView::create(barFrame, imageFromView(*DarkToLightBarView::create(trackFrame)));
        break;
    case SliderType::colored:
        m_slider = SliderBarView::create(barFrame, m_sliderColor, gfx::Color::darkGray());
        break;
    case SliderType::wb:
        m_slider = SliderBarView::create(barFrame, imageFromView(*WBTintView::create(trackFrame)));
        break;
    case SliderType::tint:
        m_slider = SliderBarView::create(barFrame, imageFromView(*TintBarView::create(trackFrame)));
        break;
    }
    addSubview(m_slider);
    setX(*m_slider, barX);
    verticallyCenterInSuperView(*m_slider);

    // The row owns the bar and the bar refers back weakly, so the two do not keep each other
    // alive.
    SliderBarView::answerTextRequests(*m_slider, std::static_pointer_cast<SimpleSlider>(shared_from_this()));
    m_slider->setMinimumValue(0);
    m_slider->setMaximumValue(1);
}

void SimpleSlider::setInitialValue(float value)
{
    m_initialValue = value;
    if (m_slider)
        m_slider->setValue(value);
}

// For a range that moves up, say from 0–1 to 2500–10000, this order keeps the minimum below the
// maximum throughout; minimum first would put 2500 over a maximum of 1.
void SimpleSlider::setMinMax(std::pair<float, float> minMax)
{
    if (!m_slider)
        return;
    m_slider->setMaximumValue(minMax.second);
    m_slider->setMinimumValue(minMax.first);
}

void SimpleSlider::hidePopUp()
{
    if (m_slider && m_slider->popUpView())
        m_slider->popUpView()->setHidden(true);
}

void SimpleSlider::reset()
{
    if (m_slider)
        m_slider->setValue(m_initialValue);
}

// The closure gets the row's own bar value, not the value the text was asked for. `sliderChanged`
// is public and may be empty, and calling an empty `std::function` throws, hence the test.
void SimpleSlider::reportValue(ui::ValueTrackingSlider* asking)
{
    if (asking && !asking->isCallbackBlocked() && sliderChanged && m_slider)
        sliderChanged(m_slider->value());
}

std::optional<std::string> SimpleSlider::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    reportValue(asking);
    switch (m_sliderType) {
    case SliderType::blackAndWhite:
    case SliderType::colored:
        return roundToPlus(value, 1);
    case SliderType::wb: {
        // The text is 50 below the bar's value, rounded to tens: 5234 gives 5184, then 518.4, 518
        // and finally 5180. Only the text changes; `sliderChanged` has already received the
        // unrounded value.
        double kelvin = std::round((double(value) - 50) / 10) * 10;
        return roundTo(kelvin, 0) + "K";
    }
    case SliderType::tint:
        return roundToPlus(value, 0);
    }
    return std::nullopt;
}

std::optional<std::string> FocusSlider::stringForValue(ui::ValueTrackingSlider*, float)
{
    return std::string();
}

// The kind chooses only the track here; the text has one decimal whatever the kind.
std::optional<std::string> CalibrationExposureSlider::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    reportValue(asking);
    return roundTo(value, 1);
}

}
