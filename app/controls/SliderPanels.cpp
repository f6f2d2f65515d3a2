// The slider panels derived from the tint panel: their set-ups, extra controls and pop-up texts.

#include "app/controls/BlackAndWhiteSlider.h"
#include "app/controls/CalibrationSlider.h"
#include "app/controls/ExposureCompensationSlider.h"
#include "app/controls/FilterSlider.h"
#include "app/controls/MumpsSlider.h"
#include "app/controls/SimpleColoredSlider.h"

#include "app/animation/Cheetah.h"
#include "app/controls/ColoredBarView.h"
#include "app/controls/DarkToLightBarView.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/SliderBarView.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "app/viewkit/ViewSnapshots.h"

namespace orv {

// Gives each panel derived from the tint panel its controls and its pop-up text. `setUp` either
// hands track pictures to `sliderSetup` or calls `buildColoredLayout`, which places the title, the
// value label and a two-colour bar. After that `stringForValue` does two jobs on each text
// request: it reports the change and returns the text, and some panels also refresh a label there.
void BlackAndWhiteSlider::setUp(const std::string& title)
{
    sliderSetup(imageFromView(*DarkToLightBarView::create(gfx::Rect(0, 0, 400, 10))), title);
}

// Reporting here does not depend on the asking bar, unlike in the other panels, which pass it to
// `report`.
std::optional<std::string> BlackAndWhiteSlider::stringForValue(ui::ValueTrackingSlider*, float value)
{
    reportAlways();
    return roundTo(value, 2);
}

std::optional<std::string> ExposureCompensationSlider::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    report(asking);
    // Spreads a bar position from 0 to 1 over −3 to 3: 0 reads −3, 0.5 reads 0 and 0.75 reads 1.5.
    return roundToPlus(value * 6 - 3, 1);
}

// Works inwards from both ends: the title and the value label must have their places before the
// bar's width can be computed from the gap.
void SimpleColoredSlider::buildColoredLayout(
    const std::string& title, double labelWidth, double labelRight, double allowance)
{
    auto label = makeTitle(200, title);
    m_rightLabel = StandardLabel::create(gfx::Rect(0, 0, labelWidth, 40), 20, gfx::TextAlignment::left, std::string());
    greyHolder()->addSubview(m_rightLabel);
    setRightX(*m_rightLabel, labelRight);
    verticallyCenterInSuperView(*m_rightLabel);
    m_rightLabel->setHidden(true);
    // With `labelRight` 390, `labelWidth` 70, a title 100 wide and an allowance of 50, the label
    // starts at 320 and the bar is 170 wide.
    double sliderWidth = x(*m_rightLabel) - width(*label) - allowance;
    auto slider
        = SliderBarView::create(gfx::Rect(rightX(*label) + 15, 0, sliderWidth, 40), appColor(), gfx::Color::darkGray());
    greyHolder()->addSubview(slider);
    verticallyCenterInSuperView(*slider);
    adoptSlider(slider);
}

void SimpleColoredSlider::setUp(const std::string& title)
{
    buildColoredLayout(title, 70, width(*this) - 10, 50);
}

// The two halves are tested separately, so the value label appears even when the bar has no
// pop-up.
void SimpleColoredSlider::hidePopUp()
{
    if (slider() && slider()->popUpView())
        slider()->popUpView()->setHidden(true);
    if (m_rightLabel)
        m_rightLabel->setHidden(false);
}

std::optional<std::string> SimpleColoredSlider::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    std::string text = roundTo(value, 2);
    // The label is written even while hidden, so it is already up to date when `hidePopUp()` shows
    // it, and it is written before the change is reported.
    if (m_rightLabel)
        m_rightLabel->setText(text);
    report(asking);
    return text;
}

// The button goes in first because its left edge sets the label's right edge: in a panel 400 wide
// the button spans 300 to 380 and the label ends at 290.
void CalibrationSlider::setUp(const std::string& title)
{
    m_resetButton = StandardButton::create(
        gfx::Rect(0, 0, 80, 30), "RESET", appColor(), StandardButton::StandArdButtonType::outlined);
    greyHolder()->addSubview(m_resetButton);
    setRightX(*m_resetButton, width(*this) - 20);
    verticallyCenterInSuperView(*m_resetButton);
    buildColoredLayout(title, 80, x(*m_resetButton) - 10, 60);
}

std::optional<std::string> CalibrationSlider::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    if (rightLabel())
        rightLabel()->setText(roundToDegrees(value, 2));
    report(asking);
    // The pop-up gives three decimals and the label two, both from the same value.
    return roundToDegrees(value, 3);
}

void FilterSlider::setUp(const std::string& title)
{
    m_deleteButton = SimpleMenuButton::create(gfx::Rect(0, 0, 40, 40), SimpleButtonType::deleteButton);
    // The factory has set the accent colours; this call replaces the icon, pressed and current
    // colours together.
    m_deleteButton->setColorToUse(warningRed());
    greyHolder()->addSubview(m_deleteButton);
    setRightX(*m_deleteButton, width(*this) - 20);
    verticallyCenterInSuperView(*m_deleteButton);
    buildColoredLayout(title, 70, width(*this) - 10, 50);
}

std::optional<std::string> FilterSlider::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    report(asking);
    // The value is a fraction, so 0.256 becomes 25.6 and is shown as 26.
    return roundToPercent(value * 100, 0);
}

// Builds the legend just past the panel's right edge and slides it in. Rows are stacked by index
// at 30 points each, so the six rows end at 180.
void FilterSlider::addArriLegend()
{
    struct Row {
        gfx::Color color;
        const char* text;
    };
    const Row rows[] = {
        { gfx::Color::pureRed(), "White Clipping" },
        { gfx::Color::rgba(1, 1, 0, 1), "Just below white clipping" },
        { colorFromHexString("ff74ab"), "One Stop over medium gray (Caucasian skin)" },
        { gfx::Color::pureGreen(), "18% medium Grey" },
        { gfx::Color::pureBlue(), "Just above black clipping" },
        { gfx::Color::rgba(0.5, 0, 0.5, 1), "Black clipping" },
    };
    m_legendHolder = ui::View::create(gfx::Rect(0, 0, 310, 500));
    addSubview(m_legendHolder);
    m_legendHolder->setBackgroundColor(greyHolder()->backgroundColor());
    double bottom = 0;
    int index = 0;
    for (const auto& row : rows) {
        auto line = makeView<ui::View>(width(*m_legendHolder), 30);
        m_legendHolder->addSubview(line);
        setY(*line, index * 30);
        // The dot is 20 points across in a 30-point row. It starts at 5 and ends at 25, which puts
        // the label at 35.
        auto dot = makeView<ui::View>(height(*line) - 10);
        dot->setBackgroundColor(row.color);
        line->addSubview(dot);
        setX(*dot, 5);
        makeCircle(*dot);
        verticallyCenterInSuperView(*dot);
        auto label = StandardLabel::create(gfx::Rect(0, 0, 300, 30), 15, gfx::TextAlignment::left, row.text);
        label->setTextColor(gfx::Color::white());
        line->addSubview(label);
        setX(*label, rightX(*dot) + 10);
        bottom = bottomY(*line);
        ++index;
    }
    // The provisional 500-point height is cut to the rows before the bottom edge is placed,
    // because that placement depends on the height. The bottom edge lands the grey holder's height
    // above the panel's bottom.
    setHeight(*m_legendHolder, bottom);
    setBottomY(*m_legendHolder, height(*this) - height(*greyHolder()));
    setX(*m_legendHolder, width(*this));
    // The animation block captures the view and the target edge by value, so it does not need the
    // panel itself.
    auto legend = m_legendHolder;
    double right = width(*this);
    ui::View::animate(0.4, [legend, right] { setRightX(*legend, right); });
}

// The legend returns to the position past the right edge where it started; if none was added, only
// the base animation runs.
void FilterSlider::animateOut()
{
    TintOverlayView::animateOut();
    if (m_legendHolder)
        cheetah(m_legendHolder)->x(width(*this)).duration(0.5).easeOutExpo().run();
}

// `sliderSetup` must run first, since the title label and the slider it leaves behind are used
// below. The controls are then chained to the right, each 20 points after the one before.
void MumpsSlider::setUp(const std::string& title)
{
    auto accent = ColoredBarView::create(gfx::Rect(0, 0, 400, 10));
    accent->setBackgroundColor(appColor());
    auto dark = ColoredBarView::create(gfx::Rect(0, 0, 400, 10));
    dark->setBackgroundColor(gfx::Color::darkGray());
    sliderSetup(imageFromView(*accent), imageFromView(*dark), title);

    auto& titleLabel = *this->titleLabel();
    m_currentAnamorphicLabel
        = StandardLabel::create(titleLabel.frame(), titleLabel.font().pointSize(), gfx::TextAlignment::left, "2.1");
    greyHolder()->addSubview(m_currentAnamorphicLabel);
    m_currentAnamorphicLabel->setTextColor(offWhite());
    setCenterY(*m_currentAnamorphicLabel, height(*greyHolder()) / 2);
    setX(*m_currentAnamorphicLabel, rightX(*slider()) + 20);

    auto reset = StandardButton::create(
        gfx::Rect(0, 0, 100, 30), "RESET", appColor(), StandardButton::StandArdButtonType::outlined);
    greyHolder()->addSubview(reset);
    // The button's closure holds the bar weakly, so the button does not prolong the bar's life.
    std::weak_ptr<ui::ValueTrackingSlider> weakSlider = slider();
    reset->setDidTouchUpInside([weakSlider] {
        if (auto bar = weakSlider.lock())
            bar->setValue(0.5f);
    });
    verticallyCenterInSuperView(*reset);
    setX(*reset, rightX(*m_currentAnamorphicLabel) + 20);
    m_resetButton = reset;
}

std::optional<std::string> MumpsSlider::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    report(asking);
    // The label is created after the slider, so a text request during set-up can find it null.
    if (m_currentAnamorphicLabel)
        m_currentAnamorphicLabel->setText(roundTo(m_startingAnamorphic + value - 0.5f, 2));
    return roundTo(value - 0.5f, 2);
}

}
