/*
 * Adds a text bubble to a slider: tracking fades it in and out, and each layout pass fetches its
 * text, sizes it and places it over the thumb. Setters that affect its size ask for a new layout,
 * while colours and corner radius go straight to the views. makePopUp() must run before any of
 * these, since they use its views unchecked.
 */
#include "platform/ui/ValueTrackingSlider.h"

#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double popUpGap = 6;
constexpr double popUpPadding = 8;
constexpr double popUpFade = 0.15;

}

std::shared_ptr<ValueTrackingSlider> ValueTrackingSlider::create(gfx::Rect frame)
{
    auto slider = std::shared_ptr<ValueTrackingSlider>(new ValueTrackingSlider(frame));
    slider->makePopUp();
    return slider;
}

ValueTrackingSlider::ValueTrackingSlider(gfx::Rect frame)
    : Slider(frame)
{
}

void ValueTrackingSlider::makePopUp()
{
    // The outer view carries the permanent hidden flag; the body inside fades in and out.
    m_popUp = View::create();
    // Keeps the bubble from taking touches meant for what it covers.
    m_popUp->setUserInteractionEnabled(false);
    m_popUpBody = View::create();
    m_popUpBody->setBackgroundColor(gfx::Color::black().withAlpha(0.8));
    m_popUpBody->setCornerRadius(4);
    m_popUpBody->setAlpha(0);
    m_popUpBody->setAutoresizingMask(flexibleWidth | flexibleHeight);
    m_popUpLabel = Label::create();
    m_popUpLabel->setTextAlignment(gfx::TextAlignment::center);
    m_popUpLabel->setTextColor(gfx::Color::white());
    m_popUpLabel->setFont(gfx::Font::boldSystemFont(22));
    m_popUpLabel->setAutoresizingMask(flexibleWidth | flexibleHeight);
    m_popUpBody->addSubview(m_popUpLabel);
    m_popUp->addSubview(m_popUpBody);
    addSubview(m_popUp);
}

void ValueTrackingSlider::setFractionDigits(int digits)
{
    // A negative precision would make fmt throw in formattedValue().
    m_fractionDigits = std::clamp(digits, 0, 15);
    setNeedsLayout();
}

void ValueTrackingSlider::setPopUpColor(gfx::Color color)
{
    m_popUpBody->setBackgroundColor(color);
}
void ValueTrackingSlider::setPopUpCornerRadius(double radius)
{
    m_popUpBody->setCornerRadius(radius);
}

void ValueTrackingSlider::setPopUpFont(gfx::Font font)
{
    m_popUpLabel->setFont(std::move(font));
    setNeedsLayout();
}

void ValueTrackingSlider::setPopUpTextColor(gfx::Color color)
{
    m_popUpLabel->setTextColor(color);
}

void ValueTrackingSlider::setPopUpMinimumWidth(double width)
{
    m_popUpMinimumWidth = std::max(0.0, width);
    setNeedsLayout();
}

std::string ValueTrackingSlider::formattedValue(float value) const
{
    return fmt::format("{:.{}f}", double(value), m_fractionDigits);
}

void ValueTrackingSlider::layoutSubviews()
{
    std::optional<std::string> text;
    if (textSource)
        text = textSource(*this, value());
    m_popUpLabel->setText(text && !text->empty() ? *text : formattedValue(value()));
    gfx::Size textSize = m_popUpLabel->sizeThatFits({});
    // A text 30 by 20 makes a bubble 46 by 28. Over a thumb with midX 100 and minY 10 it sits at x
    // 77, y -24, so it may reach above the slider's own bounds.
    double width = std::max(m_popUpMinimumWidth, textSize.width + 2 * popUpPadding);
    double height = textSize.height + popUpPadding;
    gfx::Rect thumb = thumbRect();
    m_popUp->setFrame({ thumb.midX() - width / 2, thumb.minY() - popUpGap - height, width, height });
    m_popUpBody->setFrame({ 0, 0, width, height });
    m_popUpLabel->setFrame({ 0, 0, width, height });
}

void ValueTrackingSlider::showPopUp(bool shown)
{
    // Changes at once, before the fade has run, so isShowingPopUp() tells the intent and not the
    // opacity.
    m_showingPopUp = shown;
    auto body = m_popUpBody;
    View::animate(popUpFade, 0, AnimationOptions {}, [&] { body->setAlpha(shown ? 1 : 0); });
}

bool ValueTrackingSlider::beginTracking(const Touch& touch)
{
    // Cleared before the base class runs, so callbacks made during its call already see it false;
    // a touch that is then refused clears it too.
    m_callbackBlocked = false;
    bool tracking = Slider::beginTracking(touch);
    if (tracking) {
        // Fetches the text afresh, as the answer of textSource may have changed since the last
        // pass.
        setNeedsLayout();
        showPopUp(true);
    }
    return tracking;
}

void ValueTrackingSlider::endTracking(const Touch* touch)
{
    Slider::endTracking(touch);
    showPopUp(false);
}

void ValueTrackingSlider::cancelTracking()
{
    Slider::cancelTracking();
    showPopUp(false);
}

}
