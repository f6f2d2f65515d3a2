// The bare slider row.

#include "app/controls/RawSlider.h"

#include "app/controls/DarkToLightBarView.h"
#include "app/controls/SliderBarView.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewSnapshots.h"

namespace orv {

RawSlider::RawSlider(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<RawSlider> RawSlider::create(
    gfx::Rect frame, SliderType type, std::function<void(float)> sliderChangedClosure)
{
    std::shared_ptr<RawSlider> row(new RawSlider(frame));
    row->sliderChanged = std::move(sliderChangedClosure);
    // The type must be stored before setUp, which picks the track by it. setUp cannot run from the
    // constructor, since shared_from_this needs an owning pointer and a virtual call there would
    // not reach a subclass.
    row->m_sliderType = type;
    row->setUp();
    return row;
}

void RawSlider::setUp()
{
    double rowWidth = width(*this);
    if (m_sliderType == SliderType::blackAndWhite) {
        // The gradient view serves only to be rendered into an image; the slider gets the picture
        // and the view is dropped.
        auto track = imageFromView(*DarkToLightBarView::create(gfx::Rect(0, 0, rowWidth, 10)));
        m_slider = SliderBarView::create(gfx::Rect(0, 0, rowWidth, 40), track);
    } else {
        m_slider = SliderBarView::create(gfx::Rect(0, 0, rowWidth, 40), appColor(), gfx::Color::darkGray());
    }
    addSubview(m_slider);
    setCenterY(*m_slider, height(*this) / 2);
    SliderBarView::answerTextRequests(*m_slider, std::static_pointer_cast<RawSlider>(shared_from_this()));
    m_slider->setMinimumValue(0);
    m_slider->setMaximumValue(1);
}

void RawSlider::setMinMax(std::pair<float, float> minMax)
{
    if (!m_slider)
        return;
    m_slider->setMaximumValue(minMax.second);
    m_slider->setMinimumValue(minMax.first);
}

std::optional<std::string> RawSlider::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    // A request for text doubles as the change report. The closure gets the bar's own value, not
    // the `value` being formatted.
    if (asking && !asking->isCallbackBlocked() && sliderChanged && m_slider)
        sliderChanged(m_slider->value());
    // Maps 0 to 1 onto -10 to 10: 0.75 gives 5. The mapping stays the same after setMinMax.
    return roundToPlus((value - 0.5f) * 20, 1);
}

}
