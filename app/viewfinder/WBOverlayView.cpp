/*
 * Builds a panel of buttons that change white balance and tint, and slides it in from below. The
 * buttons end in changeWB or changeTint, except those that only close the panel or hand control
 * back to automatic. These two clamp the value, store it in the synced settings, tell the delegate
 * and flash the result in the label. The settings hold the current values, so the nudges start
 * from whatever is stored there.
 */
#include "app/viewfinder/WBOverlayView.h"

#include "app/animation/Cheetah.h"
#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberRounding.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/ui/GestureRecognizer.h"

namespace orv {

namespace {

constexpr float coolest = 2700, warmest = 8000, tintLimit = 150;
constexpr double closingBarHeight = 40;

struct Preset {
    float value;
    const char* color;
};
constexpr Preset temperatures[5]
    = { { 2700, "f8aa04" }, { 3200, "f8c65a" }, { 4800, "f8d282" }, { 5500, "ffffff" }, { 7000, "03a8cb" } };
constexpr Preset tints[5]
    = { { -20, "7fff7f" }, { -10, "cbffcb" }, { 0, "ffffff" }, { 10, "ffbaff" }, { 20, "ff7cff" } };

double gap()
{
    return isIpad() ? 20 : 10;
}

}

double WBOverlayView::panelHeight()
{
    return isIphone() ? 100 : 145;
}

double WBOverlayView::presetCenterX(double width, int index)
{
    // Buttons are 80 wide with a gap between them. On a tablet (gap 20) 1024 points wide, the
    // first centre is 512 - 160 - 40 = 312 and the rest follow every 100: 412, 512, 612, 712.
    return width / 2 - 160 - 2 * gap() + index * (80 + gap());
}

std::shared_ptr<WBOverlayView> WBOverlayView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<WBOverlayView>(new WBOverlayView(frame));
    // Needs an owned view: onSelf() takes a weak pointer to the overlay, which would be empty in
    // the constructor and leave every button dead.
    view->build();
    return view;
}

WBOverlayView::WBOverlayView(gfx::Rect frame)
    : View(frame)
{
}

std::function<void()> WBOverlayView::onSelf(std::function<void(WBOverlayView&)> action)
{
    // The buttons live inside the overlay, so a strong pointer in their closures would make a
    // cycle and keep it alive for ever. The locked pointer holds the overlay until the action
    // ends, even if the action removes it.
    return [weak = weak_from_this(), action = std::move(action)] {
        if (auto self = std::static_pointer_cast<WBOverlayView>(weak.lock()))
            action(*self);
    };
}

void WBOverlayView::build()
{
    double W = bounds().width(), H = bounds().height(), P = panelHeight();
    addTopClosingBar();

    // Starts just below the bottom edge, out of sight until the slide at the end of this method.
    // It is a point wider on each side, which keeps its side edges off the screen.
    m_greyHolder = ui::View::create({ -1, H, W + 2, P });
    m_greyHolder->setBackgroundColor(universalGreyBack());
    m_greyHolder->setShadow({ gfx::Color::black(), 0.3, 3, { 0, -3 }, std::nullopt });
    addSubview(m_greyHolder);

    m_alertLabel = StandardLabel::create({ 0, 0, 200, 50 }, 25, gfx::TextAlignment::center, "4000K");
    addSubview(m_alertLabel);
    makeCircle(*m_alertLabel);
    horizontallyCenterInSuperView(*m_alertLabel);
    m_alertLabel->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.5));
    setBottomY(*m_alertLabel, H - P - 10);
    // Invisible until showLabel() fades it in.
    m_alertLabel->setAlpha(0);

    // A temperature button also resets the tint. The tint goes first because both calls write the
    // label, and the last text, the kelvin value, is the one to be seen.
    addNudge(10, 5, colorFromHexString("599af7"), onSelf([](WBOverlayView& self) {
        self.changeTint(0);
        self.shuntWB(-100);
    }));
    addNudge(70, 5, colorFromHexString("f09844"), onSelf([](WBOverlayView& self) {
        self.changeTint(0);
        self.shuntWB(100);
    }));
    for (int i = 0; i < 5; ++i) {
        float kelvin = temperatures[i].value;
        addPreset(presetCenterX(W, i), 5, roundTo(kelvin, 0) + "K", colorFromHexString(temperatures[i].color),
            onSelf([kelvin](WBOverlayView& self) {
                self.changeTint(0);
                self.changeWB(kelvin);
            }));
    }
    // The first row spans 5 to 45. The second starts at 55 in a panel 100 high and at 77.5 in one
    // 145 high.
    double tintRow = P / 2 + 5;
    addNudge(10, tintRow, gfx::Color::pureGreen(), onSelf([](WBOverlayView& self) { self.shuntTint(-1); }));
    addNudge(70, tintRow, gfx::Color::rgba(1, 0, 1), onSelf([](WBOverlayView& self) { self.shuntTint(1); }));
    for (int i = 0; i < 5; ++i) {
        float tint = tints[i].value;
        addPreset(presetCenterX(W, i), tintRow, roundToPlus(tint, 0), colorFromHexString(tints[i].color),
            onSelf([tint](WBOverlayView& self) { self.changeTint(tint); }));
    }

    auto automatic = StandardButton::create({ 0, 0, 70, 30 }, "AUTO");
    automatic->outline(gfx::Color::white());
    m_greyHolder->addSubview(automatic);
    verticallyCenterInSuperView(*automatic);
    setRightX(*automatic, W - 70);
    automatic->setDidTouchUpInside(onSelf([](WBOverlayView& self) {
        // Only the mode is reported; the stored white balance and tint stay, ready for the next
        // nudge.
        if (auto delegate = self.delegate())
            delegate->wbModeDidChange(false);
        self.animateOut();
    }));

    // Ends where the panel begins, so a tap between the panel's buttons does not close it.
    auto tapArea = ui::View::create({ 0, 0, W, H - P });
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction(
        [closing = onSelf([](WBOverlayView& self) { self.animateOut(); })](ui::GestureRecognizer&) { closing(); });
    tapArea->addGestureRecognizer(tap);
    addSubview(tapArea);

    cheetah(m_greyHolder)->bottomY(H).duration(0.5).easeOutExpo().run();
}

void WBOverlayView::addNudge(double x, double y, const gfx::Color& color, std::function<void()> action)
{
    auto nudge = SimpleMenuButton::create({ x, y, 40, 40 }, SimpleButtonType::plusButton, std::move(action));
    nudge->setColorToUse(color);
    m_greyHolder->addSubview(nudge);
}

void WBOverlayView::addPreset(
    double centerX, double y, const std::string& title, const gfx::Color& color, std::function<void()> action)
{
    auto preset = StandardButton::create({ 0, y, 80, 40 }, title);
    setCenterX(*preset, centerX);
    preset->fontSize(14);
    preset->titleColor(color);
    preset->setDidTouchUpInside(std::move(action));
    m_greyHolder->addSubview(preset);
}

void WBOverlayView::shuntWB(float value)
{
    // The step may leave the range, as changeWB clamps: 7950 + 100 is stored as 8000.
    changeWB(shell::GlobalSettingsiCloud::whiteBalance().get() + value);
}

void WBOverlayView::changeWB(float value)
{
    ORV_ASSERT_MAIN_THREAD();
    // The delegate hears of manual mode before it gets a value.
    if (auto delegate = this->delegate())
        delegate->wbModeDidChange(true);
    // The upper limit comes before the lower one in this call.
    float stored = maxMin(value, warmest, coolest);
    shell::GlobalSettingsiCloud::whiteBalance().set(stored);
    m_alertLabel->setText(roundTo(stored, 0) + "K");
    showLabel();
    // Reported after the setting is written, so a delegate that reads the setting finds the new
    // value. It gets the clamped number, not the one asked for.
    if (auto delegate = this->delegate())
        delegate->wbDidChange(stored);
}

void WBOverlayView::shuntTint(float value)
{
    changeTint(shell::GlobalSettingsiCloud::tint().get() + value);
}

// Follows the order of changeWB: manual mode, clamp, store, report. A tint of -200 is stored and
// reported as -150.
void WBOverlayView::changeTint(float value)
{
    ORV_ASSERT_MAIN_THREAD();
    if (auto delegate = this->delegate())
        delegate->wbModeDidChange(true);
    float stored = maxMin(value, tintLimit, -tintLimit);
    shell::GlobalSettingsiCloud::tint().set(stored);
    if (auto delegate = this->delegate())
        delegate->tintDidChange(stored);
    m_alertLabel->setText(roundToPlus(stored, 0));
    showLabel();
}

void WBOverlayView::showLabel()
{
    fadeIn(*m_alertLabel);
    // The label is held weakly because the overlay may be gone when the delay ends; then nothing
    // happens.
    delay(standardFadeDuration, [label = std::weak_ptr<ui::View>(m_alertLabel)] {
        if (auto shown = label.lock())
            fadeOut(*shown);
    });
}

void WBOverlayView::animateOut()
{
    ORV_ASSERT_MAIN_THREAD();
    // Removal waits for a slide to finish, or the panel would vanish at once. With a top bar both
    // slides carry this closure, and the first to end takes the overlay away.
    auto remove = [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->removeFromSuperview();
    };
    cheetah(m_greyHolder)->y(bounds().height()).duration(0.5).easeOutExpo().completion(remove).run();
    if (m_topBar)
        cheetah(m_topBar)->y(-height(*m_topBar)).duration(0.5).easeOutExpo().completion(remove).run();
}

void WBOverlayView::addTopClosingBar()
{
    // On other devices m_topBar stays null, which is why animateOut() tests it.
    if (!isIpad())
        return;
    // Placed its own height above the top edge, at y -40, and then slid down to 0.
    m_topBar = ui::View::create({ 0, -closingBarHeight, bounds().width(), closingBarHeight });
    m_topBar->setBackgroundColor(universalGreyBack());
    addSubview(m_topBar);
    m_topBar->setShadow({ gfx::Color::black(), 0.5, 3, { 0, 0 }, std::nullopt });
    cheetah(m_topBar)->y(0).duration(0.5).easeOutQuad().run();
    auto close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    close->setBackgroundColor(gfx::Color::clear());
    m_topBar->addSubview(close);
    setX(*close, 10);
    verticallyCenterInSuperView(*close);
    close->setDidTouchUpInside(onSelf([](WBOverlayView& self) { self.animateOut(); }));
}

}
