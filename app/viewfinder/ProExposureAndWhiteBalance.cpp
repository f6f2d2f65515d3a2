/*
 * Turns the scroll offset of a wheel into camera values and back. In manual mode a scroll event
 * becomes a whole percentage of the range, then a value of the kind being edited, and leaves
 * through that kind's closure; the toggles' texts are read from the settings. In automatic mode a
 * camera report leads to a queued refresh that moves the wheel, and the resulting scroll events
 * are dropped. Both directions depend on the exposure-mode setting and on m_currentBeingEdited, so
 * the kind must be set before the wheel is moved for it.
 */
#include "app/viewfinder/ProExposureAndWhiteBalance.h"

#include "app/viewfinder/Graticules.h"
#include "app/viewfinder/InnerScrollView.h"

#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/AppConstants.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/ui/KeyTarget.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace orv {

namespace {

using Settings = shell::GlobalSettingsiCloud;

bool exposureIsAuto()
{
    return Settings::currentExposureSettings().get() == shell::ExposureSettings::auto_Exposure;
}

}

// Construction takes two steps because build() calls shared_from_this(), which needs a shared_ptr
// that already owns the panel. None of the closures may be empty, since scrollViewDidScroll calls
// them without a test.
std::shared_ptr<ProExposureAndWhiteBalance> ProExposureAndWhiteBalance::create(
    gfx::Rect frame, ValueBlock exposureBlock, ValueBlock focusBlock, ValueBlock wbBlock, ValueBlock tintBlock)
{
    ORV_ASSERT(exposureBlock && focusBlock && wbBlock && tintBlock, "the exposure wheel needs all four value closures");
    std::shared_ptr<ProExposureAndWhiteBalance> panel(new ProExposureAndWhiteBalance(frame));
    panel->build(std::move(exposureBlock), std::move(focusBlock), std::move(wbBlock), std::move(tintBlock));
    return panel;
}

ProExposureAndWhiteBalance::ProExposureAndWhiteBalance(gfx::Rect frame)
    : ui::View(frame)
    , m_click([] { shell::Model::sharedInstance()->click(); })
{
}

ProExposureAndWhiteBalance::~ProExposureAndWhiteBalance() = default;

bool ProExposureAndWhiteBalance::currentlyAuto() const
{
    return exposureIsAuto();
}

// The visible height equals the span of reachable offsets, so an offset divided by it runs from 0
// at one end of the range to 1 at the other.
double ProExposureAndWhiteBalance::wheelHeight() const
{
    return m_scroller->frame().height();
}

void ProExposureAndWhiteBalance::build(
    ValueBlock exposureBlock, ValueBlock focusBlock, ValueBlock wbBlock, ValueBlock tintBlock)
{
    m_exposureBlock = std::move(exposureBlock);
    m_focusBlock = std::move(focusBlock);
    m_wbBlock = std::move(wbBlock);
    m_tintBlock = std::move(tintBlock);
    bool openedInAuto = exposureIsAuto();
    double w = frame().width();
    double hp = frame().height();
    double t = shell::topMenuHeight;
    // The strip along the bottom (the shutter's bar, the gallery's thumbnails) stays clear: the wheel keeps a top
    // bar's height from the top and from the strip.
    double strip = isIpad() ? 100 : 80;
    double h = hp - strip - 2 * t;
    // The handlers below are held by views that the panel itself keeps alive; a strong pointer in
    // them would form a cycle and keep the panel from being freed.
    std::weak_ptr<ProExposureAndWhiteBalance> weak
        = std::static_pointer_cast<ProExposureAndWhiteBalance>(shared_from_this());

    // A tap anywhere but on the controls and the bottom strip closes the panel.
    auto catcher = ui::View::create({ 0, 0, w, hp - strip });
    addSubview(catcher);
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->closeOut();
    });
    catcher->addGestureRecognizer(tap);
    // Escape closes it as that tap does.
    closeOnEscape(*catcher, [weak] {
        if (auto self = weak.lock())
            self->closeOut();
    });

    m_autoExposureButton
        = StandardButton::create({ 0, 0, 45, 30 }, "AUTO", appColor(), StandardButton::StandArdButtonType::filled);
    roundCorner(*m_autoExposureButton, 5);
    m_autoExposureButton->setDisabled(openedInAuto);
    addSubview(m_autoExposureButton);
    setY(*m_autoExposureButton, t);
    flushRight(*m_autoExposureButton, 10);

    auto column = ui::View::create({ 0, 0, 50, 0 });
    addSubview(column);
    // Places a toggle at the column's current bottom, then grows the column by the toggle and its
    // spacing. With toggles 35 high and a spacing of 20 the tops fall at 0, 55, 110 and 165, and
    // the column ends at 200.
    auto addButton = [&](ExposureButtonType type, double spacing) {
        auto button = ExposureToggleButton::create({ 0, 0, width(*column), 35 }, type);
        column->addSubview(button);
        horizontallyCenterInSuperView(*button);
        setY(*button, height(*column));
        auto choose = ui::TapGestureRecognizer::create();
        choose->addAction([weak, type](ui::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->switchType(type);
        });
        button->addGestureRecognizer(choose);
        setHeight(*column, bottomY(*button) + spacing);
        verticallyCenterInSuperView(*column);
        return button;
    };
    m_exposureButton = addButton(ExposureButtonType::exposure, 20);
    m_focusButton = addButton(ExposureButtonType::focus, 20);
    m_wbButton = addButton(ExposureButtonType::whitebalance, 20);
    m_tintButton = addButton(ExposureButtonType::tint, 0);

    m_manualExposure = !openedInAuto;
    // The panel does not write the automatic mode itself, so that is left to autoBlock, which is
    // looked up at the tap and can be assigned after create(). The next drag enables the button
    // again.
    m_autoExposureButton->setDidTouchUpInside([weak] {
        if (auto self = weak.lock()) {
            self->autoBlock();
            self->m_autoExposureButton->setDisabled(true);
        }
    });

    // The column waits just beyond the right edge until it slides in.
    setX(*column, w);
    setY(*column, bottomY(*m_autoExposureButton) + 40);

    m_scroller = ui::ScrollView::create({ 0, t, 50, h });
    addSubview(m_scroller);
    // The wheel's right edge lands at w - 60. The column, 50 wide, comes to rest between w - 55
    // and w - 5, which leaves 5 points between the two.
    setRightX(*m_scroller, w - 10 - width(*column));
    m_scroller->setBackgroundColor(gfx::Color::black().withAlpha(0.1));
    m_scroller->setShowsVerticalScrollIndicator(false);
    roundCorner(*m_scroller, 10);
    m_scroller->onScroll = [weak](ui::ScrollView& scroll) {
        auto self = weak.lock();
        if (!self)
            return;
        // A drag announces itself with its first move, which must already report.
        if (scroll.isDragging() && !self->m_dragging) {
            self->m_dragging = true;
            // This switches the mode to manual and so must precede scrollViewDidScroll, which
            // would otherwise still find automatic mode and drop the move.
            self->scrollViewWillBeginDragging(scroll);
        }
        self->scrollViewDidScroll(scroll);
    };
    m_scroller->panGestureRecognizer()->addAction([weak](ui::GestureRecognizer& pan) {
        auto self = weak.lock();
        if (!self)
            return;
        // Whichever arrives first, this or the scroll event, starts the drag, and m_dragging keeps
        // the other from starting it twice. Ended or cancelled clears the flag for the next drag.
        if (pan.state() == ui::GestureState::began && !self->m_dragging) {
            self->m_dragging = true;
            self->scrollViewWillBeginDragging(*self->m_scroller);
        } else if (pan.state() != ui::GestureState::began && pan.state() != ui::GestureState::changed) {
            self->m_dragging = false;
        }
    });

    // The inner shadow lies over the wheel and lets drags through to it.
    auto frameOverlay = ui::View::create(m_scroller->frame());
    roundCorner(*frameOverlay, 10);
    frameOverlay->setUserInteractionEnabled(false);
    addSubview(frameOverlay);
    addInnerShadow(*frameOverlay);

    m_innerScrollView = InnerScrollView::create({ 0, 0, 5, h }, ExposureButtonType::exposure);
    m_scroller->addSubview(m_innerScrollView);
    setY(*m_innerScrollView, h / 2);

    // Offsets 0 to H are reachable, and the centre of the wheel always lies over the strip.
    m_scroller->setContentSize({ width(*m_scroller), 2 * h });
    m_scroller->setContentOffset({ 0, h / 2 }, false);

    m_graticules = Graticules::create({ 0, 0, 50, 2 * h });
    m_scroller->addSubview(m_graticules);
    flushRight(*m_graticules, 0);

    auto centreLine = ui::View::create({ 0, 0, width(*m_graticules), 2 });
    roundCorner(*centreLine, 1);
    centreLine->setBackgroundColor(hilightBlue());
    centreLine->setUserInteractionEnabled(false);
    addSubview(centreLine);
    verticallyCenterInSuperView(*centreLine);
    setRightX(*centreLine, rightX(*m_scroller));

    // Needs the toggles, the scroller and the inner strip, so it follows them. m_startup is still
    // true, which keeps this first placing of the wheel from reaching a closure.
    switchType(ExposureButtonType::exposure);

    m_column = column;
    slideColumnIn();

    if (m_manualExposure)
        updateAllLabels();
    m_startup = false;
}

void ProExposureAndWhiteBalance::didMoveToWindow()
{
    slideColumnIn();
}

void ProExposureAndWhiteBalance::slideColumnIn()
{
    // An animation off screen ends at once, so the slide waits until the panel is shown.
    if (m_columnSlid || !window() || !m_column)
        return;
    m_columnSlid = true;
    double w = frame().width();
    ui::View::animateWithSpring(0.8, 0.2, 0.7, 1, [&] { setRightX(*m_column, w - 5); });
}

void ProExposureAndWhiteBalance::updateWhiteBalance(float wb, float tint)
{
    m_currentWhiteBalance.store(wb);
    m_currentTint.store(tint);
    updateAllLabels();
}

void ProExposureAndWhiteBalance::updateFocus(float focus)
{
    m_currentFocus.store(focus);
    updateAllLabels();
}

// The reported exposure is dropped, so refreshLabels has no live number for that kind and rests
// its wheel at the middle in automatic mode.
void ProExposureAndWhiteBalance::updateExposure(float)
{
}

void ProExposureAndWhiteBalance::scrollViewDidScroll(ui::ScrollView& scroll)
{
    ORV_ASSERT_MAIN_THREAD();
    // In automatic mode the wheel follows the camera; passing those moves on would send the camera
    // its own readings back as settings.
    if (m_startup || currentlyAuto())
        return;
    // On a wheel 400 high, offset 150 is 37.5 percent, which rounds to 38 and gives
    // scrollAmountToValue 0.38.
    long percent = std::lround(scroll.contentOffset().y / wheelHeight() * 100);
    float value = scrollAmountToValue(m_currentBeingEdited, float(percent) / 100);
    switch (m_currentBeingEdited) {
    case ExposureButtonType::exposure:
        m_exposureBlock(value);
        break;
    case ExposureButtonType::whitebalance:
        m_wbBlock(value);
        break;
    case ExposureButtonType::tint:
        m_tintBlock(value);
        break;
    case ExposureButtonType::focus:
        m_focusBlock(value);
        break;
    }
    // True at 0, 25, 50, 75 and 100 percent. The rounded number is tested, so at height 400 the
    // offsets 99 to 101 all count as 25 percent.
    if (percent % 25 == 0 && m_click)
        m_click();
    updateAllLabels();
}

// Ends a glide still running, which would go on moving the wheel against the finger, then leaves
// automatic mode and makes AUTO available again.
void ProExposureAndWhiteBalance::scrollViewWillBeginDragging(ui::ScrollView&)
{
    ORV_ASSERT_MAIN_THREAD();
    removeAnimation("animatedValue");
    Settings::currentExposureSettings().set(shell::ExposureSettings::simple_Exposure);
    m_autoExposureButton->setDisabled(false);
}

void ProExposureAndWhiteBalance::moveWheel(double fraction, bool animated)
{
    gfx::Point offset = m_scroller->contentOffset();
    double target = fraction * wheelHeight();
    // A new move ends a glide still under way.
    removeAnimation("animatedValue");
    if (!animated) {
        m_scroller->setContentOffset({ offset.x, target }, false);
        return;
    }
    // The wheel glides through the panel's own animated value, so every step on the way is a scroll event that
    // reports its value, as a hand-turned wheel would.
    ui::View::performWithoutAnimation([&] { setAnimatedValue(offset.y); });
    std::weak_ptr<View> weak = weak_from_this();
    ui::View::animate(
        0.3, 0, ui::AnimationOptions {}, [&] { setAnimatedValue(target); },
        [weak, target](bool finished) {
            // Lands exactly on the target after a completed glide. An interrupted one must not, or
            // the wheel would jump away from the finger or a newer move.
            auto self = std::static_pointer_cast<ProExposureAndWhiteBalance>(weak.lock());
            if (finished && self)
                self->m_scroller->setContentOffset({ self->m_scroller->contentOffset().x, target }, false);
        });
}

void ProExposureAndWhiteBalance::displayAnimatedValue(double offsetY)
{
    if (m_scroller)
        m_scroller->setContentOffset({ m_scroller->contentOffset().x, offsetY }, false);
}

void ProExposureAndWhiteBalance::switchType(ExposureButtonType type)
{
    ORV_ASSERT_MAIN_THREAD();
    // Set before the wheel moves, because scroll events are translated by this kind; with the old
    // one, a focus position could leave through the tint closure.
    m_currentBeingEdited = type;
    for (const auto* button : { &m_wbButton, &m_tintButton, &m_exposureButton, &m_focusButton })
        (*button)->setHilighted((*button)->type() == type);
    updateAllLabels();
    // In automatic mode the wheel is left to the refresh queued above, which places it from the
    // camera's last report.
    if (!currentlyAuto()) {
        switch (type) {
        case ExposureButtonType::focus:
            moveWheel(amountThrough(type, Settings::focus().get()), true);
            break;
        case ExposureButtonType::whitebalance:
            moveWheel(amountThrough(type, Settings::whiteBalance().get()), false);
            break;
        case ExposureButtonType::tint:
            moveWheel(amountThrough(type, Settings::tint().get()), false);
            break;
        case ExposureButtonType::exposure:
            moveWheel(amountThrough(type, Settings::savedSliderValueForExposure().get()), false);
            break;
        }
    }
    m_innerScrollView->setType(type);
}

void ProExposureAndWhiteBalance::updateAllLabels()
{
    std::weak_ptr<View> weak = weak_from_this();
    mainThread([weak] {
        if (auto self = std::static_pointer_cast<ProExposureAndWhiteBalance>(weak.lock()))
            self->refreshLabels();
    });
}

// Automatic mode moves the wheel and returns before the texts; manual mode writes the texts and
// leaves the wheel alone, since moving it there could report a value again.
void ProExposureAndWhiteBalance::refreshLabels()
{
    if (currentlyAuto()) {
        for (const auto* button : { &m_wbButton, &m_tintButton, &m_exposureButton })
            (*button)->setAuto(true);
        double fraction = 0.5;
        switch (m_currentBeingEdited) {
        case ExposureButtonType::focus:
            fraction = amountThrough(m_currentBeingEdited, currentFocus());
            break;
        case ExposureButtonType::whitebalance:
            fraction = amountThrough(m_currentBeingEdited, currentWhiteBalance());
            break;
        case ExposureButtonType::tint:
            fraction = amountThrough(m_currentBeingEdited, currentTint());
            break;
        case ExposureButtonType::exposure:
            break;
        }
        moveWheel(fraction, false);
        return;
    }
    m_wbButton->setTitle(roundTo(Settings::whiteBalance().get(), 0) + " K");
    m_tintButton->setTitle(roundTo(Settings::tint().get(), 0));
    // A slider position of 0 shows as -8 and 1 as 8; 0.75 gives 0.75 * 16 - 8 = 4.
    m_exposureButton->setTitle(roundTo(Settings::savedSliderValueForExposure().get() * 16 - 8, 1));
    m_focusButton->setTitle(roundTo(Settings::focus().get(), 1));
}

}
