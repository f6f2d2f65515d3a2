// The slider panel: the strip, the tap area, the tablet's top bar, the switch variant and the tint set-up.

#include "app/controls/TintOverlayView.h"

#include "app/animation/Cheetah.h"
#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SevenSwitch.h"
#include "app/controls/SliderBarView.h"
#include "app/controls/TintBarView.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/BarHeights.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

namespace orv {

TintOverlayView::TintOverlayView(gfx::Rect frame)
    : ui::View(frame)
{
}

// Construction and building are separate steps: building calls shared_from_this, which needs an
// owning shared_ptr, and the virtual setUp, which reaches a derived class only once its
// constructor has finished.
std::shared_ptr<TintOverlayView> TintOverlayView::create(gfx::Rect frame, const std::string& title, Changed changed)
{
    return make<TintOverlayView>(frame, title, std::move(changed));
}

std::shared_ptr<TintOverlayView> TintOverlayView::create(
    gfx::Rect frame, const std::string& title, bool switchOn, Changed changed, std::function<void(bool)> switchClosure)
{
    return make<TintOverlayView>(frame, title, switchOn, std::move(changed), std::move(switchClosure));
}

// Skips build, so the strip, slider, title and switch pointers stay null; animateOut,
// switchChanged and setMinMax then return without doing anything.
std::shared_ptr<TintOverlayView> TintOverlayView::create(gfx::Rect frame)
{
    return std::shared_ptr<TintOverlayView>(new TintOverlayView(frame));
}

void TintOverlayView::makeHolderAndTapArea(bool withSwitch)
{
    addTopClosingBar();
    double panelWidth = width(*this);
    double panelHeight = height(*this);
    // The strip starts with its top on the panel's bottom edge, just out of view, and is one point
    // wider than the panel on each side. In a panel 800 high with a strip of 50 it starts at y
    // 800, and slideIn brings it to 750.
    m_greyHolder = ui::View::create(gfx::Rect(-1, panelHeight, panelWidth + 2, std::max(50.0, popUpSlidersHeight())));
    m_greyHolder->setBackgroundColor(universalGreyBack());
    ui::ViewShadow shadow;
    shadow.radius = 3;
    shadow.opacity = 0.3;
    m_greyHolder->setShadow(shadow);
    addSubview(m_greyHolder);

    // Ends where the strip's top will rest after slideIn, so the two do not overlap: 800 - 50
    // gives a height of 750.
    m_tapArea = ui::View::create(gfx::Rect(0, 0, panelWidth, panelHeight - height(*m_greyHolder)));
    addSubview(m_tapArea);
    // The panel owns the tap area and through it this handler, so a strong pointer here would form
    // a cycle and keep the panel alive after its removal.
    std::weak_ptr<TintOverlayView> weak = std::static_pointer_cast<TintOverlayView>(shared_from_this());
    m_tapArea->addGestureRecognizer(
        gestureRecognizer<ui::TapGestureRecognizer>([weak, withSwitch](ui::TapGestureRecognizer&) {
            auto panel = weak.lock();
            if (!panel)
                return;
            if (!withSwitch) {
                // Goes through the virtual method, so a derived panel's own way of leaving applies
                // here. The switch branch below does not call it.
                panel->animateOut();
                return;
            }
            // The switch panel leaves with the strip alone; the top bar goes with the panel.
            std::weak_ptr<TintOverlayView> weakPanel = panel;
            cheetah(panel->m_greyHolder)->y(height(*panel)).duration(0.5).easeOutExpo().run().completion([weakPanel] {
                if (auto live = weakPanel.lock())
                    live->removeFromSuperview();
            });
        }));
}

void TintOverlayView::slideIn()
{
    // Needs the strip, so both build methods call it last, when the contents are in place.
    cheetah(m_greyHolder)->bottomY(height(*this)).duration(0.5).easeOutExpo().run();
}

void TintOverlayView::build(const std::string& title, Changed changed)
{
    sliderChanged = std::move(changed);
    // The strip must exist before setUp, because the title and the slider are added to it and
    // centred by its height.
    makeHolderAndTapArea(false);
    setUp(title);
    slideIn();
}

void TintOverlayView::buildWithSwitch(
    const std::string& title, bool switchOn, Changed changed, std::function<void(bool)> switchClosure)
{
    sliderChanged = std::move(changed);
    makeHolderAndTapArea(true);
    m_switch = SevenSwitch::create(gfx::Rect(0, 0, 100, 30));
    m_greyHolder->addSubview(m_switch);
    m_switch->backgroundView()->setBorderWidth(1);
    // Centring is relative to the superview, so the switch has to be in the strip by now.
    verticallyCenterInSuperView(*m_switch);
    m_switch->setKnobText("Manual");
    m_switch->setKnobMargin(2);
    setRightX(*m_switch, width(*this) - 10);
    m_switch->setOnTextColor(appColor());
    m_switch->setOffTextColor(gfx::Color::rgba(176 / 255.0, 182 / 255.0, 193 / 255.0, 1));
    m_switch->setOnTintColor(m_switch->onTextColor());
    // The second argument asks for animation, so only a panel that starts with the switch on
    // animates it.
    m_switch->setOn(switchOn, switchOn);
    std::weak_ptr<TintOverlayView> weak = std::static_pointer_cast<TintOverlayView>(shared_from_this());
    // Attached after the starting state is set, so setting that state does not run switchClosure.
    // On a later change the slider is locked or unlocked first, then the closure runs, even if the
    // panel is already gone.
    onValueChanged(m_switch, [weak, switchClosure = std::move(switchClosure)](ui::Control& control) {
        bool on = static_cast<SevenSwitch&>(control).isOn();
        if (auto panel = weak.lock())
            panel->switchChanged(on);
        if (switchClosure)
            switchClosure(on);
    });
    setUp(title);
    // Has to follow setUp: before it there is no slider, and switchChanged would return without
    // locking or dimming anything.
    switchChanged(switchOn);
    slideIn();
}

void TintOverlayView::addTopClosingBar()
{
    // On a phone m_topBar stays null, which animateOut checks before moving it.
    if (!isIpad())
        return;
    m_topBar = ui::View::create(gfx::Rect(0, 0, width(*this), topBarHeight));
    m_topBar->setBackgroundColor(universalGreyBack());
    ui::ViewShadow shadow;
    shadow.radius = 3;
    shadow.offset = { 0, 0 };
    shadow.color = gfx::Color::black();
    shadow.opacity = 0.5;
    m_topBar->setShadow(shadow);
    addSubview(m_topBar);
    auto close = AnimatingCloseButtonFromNothing::create(gfx::Rect(0, 0, topBarHeight, topBarHeight));
    close->setBackgroundColor(gfx::Color::clear());
    m_topBar->addSubview(close);
    setX(*close, 10);
    verticallyCenterInSuperView(*close);
    std::weak_ptr<TintOverlayView> weak = std::static_pointer_cast<TintOverlayView>(shared_from_this());
    close->setDidTouchUpInside([weak] {
        if (auto panel = weak.lock())
            panel->animateOut();
    });
}

void TintOverlayView::animateOut()
{
    if (!m_greyHolder)
        return;
    // Removal waits for the strip's animation to complete. The top bar moves with the same
    // duration and curve but has no completion of its own. The weak pointer lets the panel go
    // earlier if its owner drops it.
    std::weak_ptr<TintOverlayView> weak = std::static_pointer_cast<TintOverlayView>(shared_from_this());
    cheetah(m_greyHolder)->y(height(*this)).duration(0.5).easeOutExpo().run().completion([weak] {
        if (auto panel = weak.lock())
            panel->removeFromSuperview();
    });
    if (m_topBar)
        cheetah(m_topBar)->y(-height(*m_topBar)).duration(0.5).easeOutExpo().run();
}

void TintOverlayView::switchChanged(bool on)
{
    if (!m_slider)
        return;
    // Interaction changes at once, while the alpha follows in an animation, so a slider that is
    // still fading already has its new locked state.
    m_slider->setUserInteractionEnabled(on);
    if (on)
        fadeIn(*m_slider);
    else
        cheetah(m_slider)->alpha(0.5).duration(0.4).run();
}

void TintOverlayView::setMinMax(std::pair<float, float> minMax)
{
    if (!m_slider)
        return;
    m_slider->setMaximumValue(minMax.second);
    m_slider->setMinimumValue(minMax.first);
}

std::shared_ptr<StandardLabel> TintOverlayView::makeTitle(double labelWidth, const std::string& title)
{
    // The width and the height of 50 are only a starting size; sizeToFit below replaces them.
    auto label = StandardLabel::create(gfx::Rect(20, 0, labelWidth, 50), 15, gfx::TextAlignment::left, title);
    // Fitted to its text, the spaced title needs no shortening (which would cut spaced text short).
    label->setLineBreakMode(gfx::LineBreakMode::byClipping);
    // The spacing is set before sizeToFit so that the fitted width includes it. The vertical
    // centring comes after, as it depends on the fitted height.
    setKerning(*label, 3);
    m_greyHolder->addSubview(label);
    label->sizeToFit();
    label->setTextColor(offWhite());
    setCenterY(*label, height(*m_greyHolder) / 2);
    m_titleLabel = label;
    return label;
}

void TintOverlayView::adoptSlider(std::shared_ptr<ui::ValueTrackingSlider> slider)
{
    // Stored before the panel becomes the text source, because answering a request can lead to
    // reportAlways, which reads m_slider and not the asking slider.
    m_slider = std::move(slider);
    SliderBarView::answerTextRequests(*m_slider, std::static_pointer_cast<TintOverlayView>(shared_from_this()));
}

void TintOverlayView::placeSlider(std::shared_ptr<ui::ValueTrackingSlider> slider, const StandardLabel& label)
{
    m_greyHolder->addSubview(slider);
    // The label must already be fitted, since its right edge sets the position: a title at x 20
    // that is 80 wide puts the slider at 115.
    setX(*slider, rightX(label) + 15);
    setCenterY(*slider, height(*m_greyHolder) / 2);
    adoptSlider(std::move(slider));
}

void TintOverlayView::sliderSetup(const gfx::Image& track, const std::string& title)
{
    double trackWidth = track.size().width;
    auto label = makeTitle(trackWidth, title);
    placeSlider(SliderBarView::create(gfx::Rect(0, 0, trackWidth, 40), track), *label);
}

void TintOverlayView::sliderSetup(const gfx::Image& track, const gfx::Image&, const std::string& title)
{
    // Only the width of the first picture is used; the track itself is made from the two colours.
    double trackWidth = track.size().width;
    auto label = makeTitle(trackWidth, title);
    placeSlider(SliderBarView::create(gfx::Rect(0, 0, trackWidth, 40), appColor(), gfx::Color::darkGray()), *label);
}

void TintOverlayView::setUp(const std::string& title)
{
    // The bar view is drawn once into a picture and then dropped. Its width of 350 also becomes
    // the slider's width and the title's starting width.
    sliderSetup(imageFromView(*TintBarView::create(gfx::Rect(0, 0, 350, 10))), title);
    m_slider->setMaximumValue(150);
    m_slider->setMinimumValue(-150);
    // The value is set after both limits, so 0 is placed within the final range of -150 to 150.
    m_slider->setValue(0);
}

void TintOverlayView::report(ui::ValueTrackingSlider* asking)
{
    // A null or blocked slider reports nothing, so text requests made before the first touch still
    // get their text without running sliderChanged.
    if (asking && !asking->isCallbackBlocked())
        reportAlways();
}

void TintOverlayView::reportAlways()
{
    if (sliderChanged && m_slider)
        sliderChanged(m_slider->value());
}

std::optional<std::string> TintOverlayView::stringForValue(ui::ValueTrackingSlider* asking, float value)
{
    // The text request doubles as the change notice: an override that calls neither report nor
    // reportAlways leaves sliderChanged silent. The callback gets the slider's own value, not the
    // rounded one in the text.
    report(asking);
    return roundToPlus(value, 0);
}

}
