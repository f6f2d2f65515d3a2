/*
 * Scrolls a text too wide for its frame by moving one inner label through a timed sequence of
 * steps. Layout and changed settings lead to updateAndScroll(), which brings the label home,
 * decides whether it must move, computes home and travel, and has the steps turned into a Cycle of
 * keys. scroll() then animates a single number, the time within that cycle, and
 * displayAnimatedValue() places the text and the edge fades for it. When a run finishes,
 * continuation() may start the next.
 */
#include "app/controls/MarqueeLabel.h"

#include "app/animation/TimingCurveSolver.h"
#include "app/animation/TimingCurves.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv {

namespace {

// These three names tie the static controller calls to the observers added in setup(). The message
// reaches each label, and isForController() decides whether it is meant.
const char* const restartKey = "MLViewControllerRestart";
const char* const labelizeKey = "MLShouldLabelize";
const char* const animateKey = "MLShouldAnimate";
// The cycle is added under this one key, so the old run can be removed by name before another
// begins.
const char* const cycleKey = "MLAnimationCompletion";
constexpr double widestText = 5461.0;
constexpr double epsilon = std::numeric_limits<double>::epsilon();

const MediaTimingFunction& timingFunctionForAnimationCurve(ui::AnimationCurve curve)
{
    switch (curve) {
    case ui::AnimationCurve::easeInOut:
        return MediaTimingFunction::easeInEaseOut();
    case ui::AnimationCurve::easeIn:
        return MediaTimingFunction::easeIn();
    case ui::AnimationCurve::easeOut:
        return MediaTimingFunction::easeOut();
    case ui::AnimationCurve::linear:
        break;
    }
    return MediaTimingFunction::linear();
}

// Maps the share of a step's time to the share of its way: on the linear curve 0.5 stays 0.5, on
// the others the two can differ.
double eased(ui::AnimationCurve curve, double fraction)
{
    return timingFunctionForAnimationCurve(curve).timing().progress(fraction);
}

bool isScroll(const MarqueeStep& step)
{
    return std::holds_alternative<ScrollStep>(step);
}

// Can be negative for a fade step, where it counts back from the end of the scroll step that
// follows.
double timeOf(const MarqueeStep& step)
{
    return std::visit([](const auto& s) { return s.timeStep; }, step);
}

}

std::shared_ptr<MarqueeFadeMask> MarqueeFadeMask::create()
{
    return std::shared_ptr<MarqueeFadeMask>(new MarqueeFadeMask());
}

// The gradient runs from left to right at mid-height, so the four alphas stand for the left edge,
// the inner ends of the two fades and the right edge.
MarqueeFadeMask::MarqueeFadeMask()
    : GradientView({})
{
    setStartPoint({ 0, 0.5 });
    setEndPoint({ 1, 0.5 });
    setAlphas(m_alphas);
}

void MarqueeFadeMask::setAlphas(const std::array<double, 4>& alphas)
{
    m_alphas = alphas;
    std::vector<gfx::Color> colors;
    for (double alpha : alphas)
        colors.push_back(gfx::Color::rgba(0, 0, 0, alpha));
    setColors(std::move(colors));
}

// Starts from the alphas shown now, which may be halfway through an earlier fade, and animates one
// fraction from 0 to 1 that displayAnimatedValue() turns into colours.
void MarqueeFadeMask::animateAlphas(const std::array<double, 4>& target)
{
    m_start = m_alphas;
    m_target = target;
    auto move = ui::BasicAnimation::create("animatedValue");
    move->from = ui::AnimationValue(0.0);
    move->to = ui::AnimationValue(1.0);
    move->setDuration(0.25);
    std::weak_ptr<MarqueeFadeMask> weak = std::static_pointer_cast<MarqueeFadeMask>(shared_from_this());
    // The flag is ignored on purpose of the end state: a fade cut short also lands on its target.
    move->onStop = [weak](bool) {
        if (auto self = weak.lock())
            self->finishSetup();
    };
    addAnimation(move, "setupFade");
}

void MarqueeFadeMask::finishSetup()
{
    if (!m_target)
        return;
    auto target = *m_target;
    // Cleared before the animation is removed, because the stop handler calls this method again
    // and must then find nothing to do.
    m_target.reset();
    removeAnimation("setupFade");
    setAlphas(target);
}

void MarqueeFadeMask::displayAnimatedValue(double fraction)
{
    if (!m_target)
        return;
    std::array<double, 4> alphas {};
    // From 1 to 0, a fraction of 0.25 gives an alpha of 0.75. The clamp keeps a fraction outside 0
    // to 1 from passing the target.
    for (size_t i = 0; i < 4; ++i)
        alphas[i] = m_start[i] + ((*m_target)[i] - m_start[i]) * std::clamp(fraction, 0.0, 1.0);
    m_alphas = alphas;
    std::vector<gfx::Color> colors;
    for (double alpha : alphas)
        colors.push_back(gfx::Color::rgba(0, 0, 0, alpha));
    setColors(std::move(colors));
}

std::shared_ptr<MarqueeLabel> MarqueeLabel::createWithRate(gfx::Rect frame, double rate, double fadeLength)
{
    auto label = std::shared_ptr<MarqueeLabel>(new MarqueeLabel(frame, SpeedLimit::rate(rate), fadeLength));
    // Cannot be part of the constructor: setup() uses shared_from_this(), which needs a shared_ptr
    // that already owns the label.
    label->setup();
    return label;
}

std::shared_ptr<MarqueeLabel> MarqueeLabel::createWithDuration(gfx::Rect frame, double duration, double fadeLength)
{
    auto label = std::shared_ptr<MarqueeLabel>(new MarqueeLabel(frame, SpeedLimit::duration(duration), fadeLength));
    label->setup();
    return label;
}

std::shared_ptr<MarqueeLabel> MarqueeLabel::create(gfx::Rect frame)
{
    return createWithDuration(frame, 7.0, 0.0);
}

// The fade is held to half the width so that the two edges cannot overlap: 80 asked for on a frame
// 100 wide becomes 50. A frame of no width makes it 0, which means no fade until setFadeLength()
// is called.
MarqueeLabel::MarqueeLabel(gfx::Rect frame, SpeedLimit speed, double fadeLength)
    : ReplicatorView(frame)
    , m_speed(speed)
    , m_fadeLength(std::min(fadeLength, frame.size.width / 2))
{
}

MarqueeLabel::~MarqueeLabel() = default;

void MarqueeLabel::setup()
{
    m_sublabel = ui::Label::create(bounds());
    m_sublabel->setTag(700);
    addSubview(m_sublabel);
    setClipsToBounds(true);
    // The handlers hold the label weakly, so being registered with the notification centre does
    // not keep it alive.
    std::weak_ptr<MarqueeLabel> weak = std::static_pointer_cast<MarqueeLabel>(shared_from_this());
    auto& center = pf::NotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(restartKey, [weak](const pf::Notification& note) {
        if (auto self = weak.lock(); self && self->isForController(note))
            self->restartLabel();
    }));
    m_observers.push_back(center.addObserver(labelizeKey, [weak](const pf::Notification& note) {
        if (auto self = weak.lock(); self && self->isForController(note))
            self->setLabelize(true);
    }));
    m_observers.push_back(center.addObserver(animateKey, [weak](const pf::Notification& note) {
        if (auto self = weak.lock(); self && self->isForController(note))
            self->setLabelize(false);
    }));
    // The two application messages name no controller, so the label acts on them without asking
    // isForController().
    m_observers.push_back(
        center.addObserver(ui::applicationDidBecomeActiveNotification, [weak](const pf::Notification&) {
            if (auto self = weak.lock())
                self->restartLabel();
        }));
    m_observers.push_back(
        center.addObserver(ui::applicationDidEnterBackgroundNotification, [weak](const pf::Notification&) {
            if (auto self = weak.lock())
                self->shutdownLabel();
        }));
}

// Accepts a message only if the label lies within the view of the controller it names. The loaded
// check comes first, so the pointer taken from viewIfLoaded() is there to be dereferenced and no
// view is loaded just for the test.
bool MarqueeLabel::isForController(const pf::Notification& note) const
{
    auto controller = note.userInfoValue<std::shared_ptr<ui::ViewController>>("controller");
    if (!controller || !*controller || !(*controller)->isViewLoaded())
        return false;
    return isDescendantOf(*(*controller)->viewIfLoaded());
}

namespace {

void notifyController(const std::shared_ptr<ui::ViewController>& controller, const char* message)
{
    pf::NotificationCenter::defaultCenter().post(message, {}, { { "controller", controller } });
}

}

void MarqueeLabel::restartLabelsOfController(const std::shared_ptr<ui::ViewController>& controller)
{
    notifyController(controller, restartKey);
}

void MarqueeLabel::controllerViewWillAppear(const std::shared_ptr<ui::ViewController>& controller)
{
    restartLabelsOfController(controller);
}

void MarqueeLabel::controllerViewDidAppear(const std::shared_ptr<ui::ViewController>& controller)
{
    restartLabelsOfController(controller);
}

// Labels that are already still ignore this, through the equality check in setLabelize().
void MarqueeLabel::controllerLabelsLabelize(const std::shared_ptr<ui::ViewController>& controller)
{
    notifyController(controller, labelizeKey);
}

void MarqueeLabel::controllerLabelsAnimate(const std::shared_ptr<ui::ViewController>& controller)
{
    notifyController(controller, animateKey);
}

// Settings.

void MarqueeLabel::setType(MarqueeType type)
{
    // There is no equality check here, so setting the same type again also starts the cycle
    // afresh.
    m_type = type;
    updateAndScroll();
}

void MarqueeLabel::setLabelize(bool labelize)
{
    if (labelize == m_labelize)
        return;
    m_labelize = labelize;
    updateAndScroll();
}

// Holding does not stop a run under way: it plays to its end and continuation() starts no other.
// Releasing begins a cycle only if the text stands at home.
void MarqueeLabel::setHoldScrolling(bool hold)
{
    if (hold == m_holdScrolling)
        return;
    m_holdScrolling = hold;
    if (!hold && !awayFromHome() && !m_labelize && labelShouldScroll())
        updateAndScroll();
}

// Dropping the force under a text that fits interrupts nothing: labelShouldScroll() is then false,
// and the current run is the last.
void MarqueeLabel::setForceScrolling(bool force)
{
    if (force == m_forceScrolling)
        return;
    m_forceScrolling = force;
    if (!awayFromHome() && !m_holdScrolling && !m_tapToScroll && labelShouldScroll())
        updateAndScroll();
}

void MarqueeLabel::setTapToScroll(bool tap)
{
    if (tap == m_tapToScroll)
        return;
    m_tapToScroll = tap;
    if (tap) {
        auto recognizer = ui::TapGestureRecognizer::create();
        // The label owns the recognizer, so a strong pointer in its action would keep both alive
        // for good.
        std::weak_ptr<MarqueeLabel> weak = std::static_pointer_cast<MarqueeLabel>(shared_from_this());
        recognizer->addAction([weak](ui::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->labelWasTapped();
        });
        addGestureRecognizer(recognizer);
        m_tap = recognizer;
        setUserInteractionEnabled(true);
    } else {
        if (m_tap)
            removeGestureRecognizer(m_tap);
        m_tap.reset();
        setUserInteractionEnabled(false);
    }
}

void MarqueeLabel::setSpeed(SpeedLimit speed)
{
    if (speed == m_speed)
        return;
    m_speed = speed;
    updateAndScroll();
}

void MarqueeLabel::setLeadingBuffer(double buffer)
{
    if (buffer == m_leadingBuffer)
        return;
    m_leadingBuffer = buffer;
    updateAndScroll();
}

void MarqueeLabel::setTrailingBuffer(double buffer)
{
    if (buffer == m_trailingBuffer)
        return;
    m_trailingBuffer = buffer;
    updateAndScroll();
}

void MarqueeLabel::setFadeLength(double length)
{
    if (length == m_fadeLength)
        return;
    m_fadeLength = length;
    // Done here as well as in updateAndScroll(), since that one returns early for a label outside
    // a window.
    applyGradientMask(length, true);
    updateAndScroll();
}

// With a rate the result depends on the travel, so m_awayOffset must be set before any step is
// built from it: 170 points at 50 a second take 3.4 seconds. A rate of zero gives 0 instead of a
// division by zero.
double MarqueeLabel::animationDuration() const
{
    if (m_speed.kind == SpeedLimit::Kind::duration)
        return m_speed.value;
    return m_speed.value > 0 ? std::fabs(m_awayOffset) / m_speed.value : 0;
}

// Text.

const std::string& MarqueeLabel::text() const
{
    return m_sublabel->text();
}

void MarqueeLabel::setText(std::string text)
{
    // Setting the same text again must not throw a running scroll back to its start.
    if (text == m_sublabel->text())
        return;
    m_sublabel->setText(std::move(text));
    updateAndScroll();
}

const gfx::Font& MarqueeLabel::font() const
{
    return m_sublabel->font();
}

void MarqueeLabel::setFont(gfx::Font font)
{
    m_sublabel->setFont(std::move(font));
    updateAndScroll();
}

gfx::Color MarqueeLabel::textColor() const
{
    return m_sublabel->textColor();
}

void MarqueeLabel::setTextColor(gfx::Color color)
{
    // A colour changes neither size nor travel, so the run goes on undisturbed.
    m_sublabel->setTextColor(color);
}

void MarqueeLabel::setTextAlignment(gfx::TextAlignment alignment)
{
    m_textAlignment = alignment;
    updateAndScroll();
}

void MarqueeLabel::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    updateAndScroll();
}

void MarqueeLabel::setMinimumScaleFactor(double factor)
{
    m_minimumScaleFactor = factor;
    updateAndScroll();
}

// Sizes.

gfx::Size MarqueeLabel::desiredSize() const
{
    // Measured without bounds, the width is that of the text alone, whatever frame the inner label
    // has now. It is then capped at widestText, while the height is the inner label's current one.
    auto fitted = m_sublabel->sizeThatFits({ std::numeric_limits<double>::max(), std::numeric_limits<double>::max() });
    return { std::min(fitted.width, widestText), m_sublabel->bounds().size.height };
}

gfx::Size MarqueeLabel::sizeThatFits(gfx::Size size) const
{
    return sizeThatFits(size, true);
}

// Counts the leading buffer alone, and only on request: a text 80 wide with a leading buffer of 10
// asks for 90. The trailing buffer matters only to the travel.
gfx::Size MarqueeLabel::sizeThatFits(gfx::Size size, bool withBuffers) const
{
    auto fitted = m_sublabel->sizeThatFits(size);
    if (withBuffers)
        fitted.width += m_leadingBuffer;
    return fitted;
}

gfx::Size MarqueeLabel::intrinsicContentSize() const
{
    auto size = m_sublabel->intrinsicContentSize();
    size.width += m_leadingBuffer;
    return size;
}

gfx::Size MarqueeLabel::textLayoutSize() const
{
    return desiredSize();
}

// The gap between two copies of a continuous text is the largest of the three: buffers of 10 and
// 20 with a fade of 15 give 20, so the gap is never narrower than the fade.
double MarqueeLabel::minimumTrailingDistance() const
{
    return std::max(std::max(m_leadingBuffer, m_trailingBuffer), m_fadeLength);
}

// State.

bool MarqueeLabel::awayFromHome() const
{
    // Without a cycle the text counts as at home wherever its frame is. A type that stays away
    // keeps its cycle after the run, so it counts as away until returnLabelToHome().
    if (!m_cycle)
        return false;
    return m_sublabel->frame().origin.x != m_homeLabelFrame.origin.x;
}

std::optional<double> MarqueeLabel::animationPosition() const
{
    if (!m_cycle)
        return std::nullopt;
    // No travel means no progress, and the division below would have a zero divisor.
    if (m_awayOffset == 0)
        return 0.0;
    return std::fabs(m_sublabel->frame().origin.x - m_homeLabelFrame.origin.x) / m_awayOffset;
}

// Not a pure question: when shrinking is allowed it also sets the inner label's minimum scale
// factor. An empty text, a labelized label or a speed of zero gives false even when scrolling is
// forced.
bool MarqueeLabel::labelShouldScroll() const
{
    if (m_sublabel->text().empty())
        return false;
    double width = bounds().size.width;
    bool tooLarge;
    // A text that may shrink scrolls only if it is too wide at its smallest: a font of 20 with a
    // factor of 0.5 is measured at 10.
    if (m_adjustsFontSize) {
        auto shrunk = m_sublabel->font();
        // Measured on a label of its own, so the font on show is not touched.
        auto measure = ui::Label::create();
        measure->setText(m_sublabel->text());
        measure->setFont(shrunk.withSize(shrunk.pointSize() * m_minimumScaleFactor));
        double measured = measure->sizeThatFits({ std::numeric_limits<double>::max(), 1e9 }).width;
        tooLarge = width < std::ceil(measured) + epsilon;
        m_sublabel->setMinimumScaleFactor(tooLarge ? 1.0 : m_minimumScaleFactor);
    } else {
        // A text 95 wide with a leading buffer of 10 needs 105 and is too large for a width of
        // 100.
        tooLarge = width + epsilon < desiredSize().width + m_leadingBuffer;
    }
    return !m_labelize && (m_forceScrolling || tooLarge) && m_speed.value > 0;
}

bool MarqueeLabel::labelReadyForScroll() const
{
    return superview() && window();
}

// Layout and the cycle.

void MarqueeLabel::layoutSubviews()
{
    // Each layout pass of a label on screen therefore begins its cycle again from home.
    updateAndScroll();
}

void MarqueeLabel::didMoveToWindow()
{
    // Leaving the window ends the run, and entering one computes everything anew, as
    // updateAndScroll() did nothing in between.
    if (!window())
        shutdownLabel();
    else
        updateAndScroll();
}

void MarqueeLabel::updateAndScroll()
{
    updateAndScroll(false);
}

// The one place where home, travel, copies and mask are settled together. The flag lets a tap
// start a label whose scrolling is on hold.
void MarqueeLabel::updateAndScroll(bool overrideHold)
{
    if (!m_sublabel || !labelReadyForScroll())
        return;
    auto expected = desiredSize();
    // Comes before any new frame is computed, because a run still going would write its own
    // positions over them.
    returnLabelToHome();
    auto box = bounds();
    double width = box.size.width;
    double height = box.size.height;
    // The resting case undoes what the scrolling case sets: one copy, no travel, no cycle, no
    // mask, and the alignment and shrinking asked for by the owner.
    if (!labelShouldScroll()) {
        m_sublabel->setTextAlignment(m_textAlignment);
        m_sublabel->setAdjustsFontSizeToFitWidth(m_adjustsFontSize);
        m_sublabel->setMinimumScaleFactor(m_minimumScaleFactor);
        // The leading buffer lies at the side the text starts from: with a width of 100 and a
        // buffer of 10 the text gets 0 to 90 for these two types and 10 to 100 for the others.
        gfx::Rect still = m_type == MarqueeType::rightLeft || m_type == MarqueeType::continuousReverse
            ? gfx::Rect { 0, 0, width - m_leadingBuffer, height }
            : gfx::Rect { m_leadingBuffer, 0, width - m_leadingBuffer, height };
        still = still.integral();
        m_homeLabelFrame = still;
        m_awayOffset = 0;
        m_cycle.reset();
        setInstanceCount(1);
        m_sublabel->setFrame(still);
        removeGradientMask();
        return;
    }

    // From here the inner label is as wide as its whole text, so there is nothing to shrink.
    m_sublabel->setAdjustsFontSizeToFitWidth(false);
    m_sublabel->setMinimumScaleFactor(0);
    double gap = minimumTrailingDistance();
    double w = expected.width;
    double L = m_leadingBuffer;
    double T = m_trailingBuffer;
    gfx::Rect home;
    switch (m_type) {
    case MarqueeType::left:
    case MarqueeType::leftRight:
        home = gfx::Rect { L, 0, w, height }.integral();
        // Negative, to the left: a width of 100, buffers of 10 and 20 and a text of 150 give -80.
        // The text's end then moves from 160 to 80, leaving the trailing buffer free.
        m_awayOffset = width - (L + w + T);
        m_sublabel->setTextAlignment(gfx::TextAlignment::left);
        break;
    case MarqueeType::right:
    case MarqueeType::rightLeft:
        home = gfx::Rect { width - (w + L), 0, w, height }.integral();
        // The mirror image: with the same numbers home is at -60 and the travel is 80, so the text
        // stops with its start at 20.
        m_awayOffset = (w + T + L) - width;
        m_sublabel->setTextAlignment(gfx::TextAlignment::right);
        break;
    case MarqueeType::continuous:
        home = gfx::Rect { L, 0, w, height }.integral();
        // A text of 150 and a gap of 20 travel -170, the exact distance between copies. At the end
        // the next copy stands where the first began, so the jump back home cannot be seen.
        m_awayOffset = -(home.size.width + gap);
        break;
    case MarqueeType::continuousReverse:
        home = gfx::Rect { width - (L + w), 0, w, height }.integral();
        m_awayOffset = home.size.width + gap;
        break;
    }
    m_homeLabelFrame = home;

    std::vector<MarqueeStep> sequence;
    if (m_type == MarqueeType::continuous || m_type == MarqueeType::continuousReverse) {
        // The part of the travel after which the first copy has moved by its own width: 150 of 170
        // is about 0.88.
        double share = std::fabs(home.size.width / m_awayOffset);
        // Turns that share of the way into a share of the time, as an eased curve covers distance
        // unevenly. On the linear curve both are the same.
        double q = durationPercentageForPositionPercentage(
            timingFunctionForAnimationCurve(m_animationCurve), share, m_animationDelay + animationDuration());
        double fadeTime = q * animationDuration();
        // A sequence given by the owner replaces the default one whole, fade steps included.
        sequence = m_scrollSequence ? *m_scrollSequence : defaultSequence(fadeTime);
        m_sublabel->setFrame(home);
        // A text of no width forced to scroll would divide by zero: at least one copy.
        double step = w + L;
        // Enough copies to fill the width plus one to follow: 30 wide with a buffer of 10 on a
        // width of 100 gives 3 + 1 = 4.
        int copies = step > 0 ? static_cast<int>(std::ceil(width / step)) + 1 : 1;
        setInstanceCount(std::max(copies, 1));
        // Copies are laid out against the direction of travel: a travel of -170 puts the next one
        // 170 to the right.
        setInstanceTransform(gfx::AffineTransform::translation(-m_awayOffset, 0));
    } else {
        m_sublabel->setFrame(home);
        setInstanceCount(1);
        sequence = m_scrollSequence ? *m_scrollSequence : defaultSequence(0);
    }
    applyGradientMask(m_fadeLength, !m_labelize);
    // A label on hold is laid out and masked like any other, but its run is not started.
    if (overrideHold || !m_holdScrolling)
        beginScroll(sequence);
}

// A scroll step takes its time and names the position reached at its end. A fade step takes no
// time and only marks a moment: a positive value counts on from the scroll step before, a negative
// one back from the end of the one after. The opening step of zero length pins the text at home at
// time 0.
std::vector<MarqueeStep> MarqueeLabel::defaultSequence(double fadeTime) const
{
    using Position = ScrollStep::Position;
    const EdgeFade trailing { EdgeFade::trailing };
    const EdgeFade leading { EdgeFade::leading };
    const EdgeFade both { EdgeFade::leading | EdgeFade::trailing };
    const auto linear = ui::AnimationCurve::linear;
    double delay = m_animationDelay;
    double travel = animationDuration();
    switch (m_type) {
    case MarqueeType::continuous:
    case MarqueeType::continuousReverse:
        // The last fade step is negative: a travel of 7 and a fadeTime of 6.2 give -0.8. Both
        // edges stay faded until 6.2 seconds into the travel, and the leading fade is gone when
        // the next copy reaches home.
        return {
            ScrollStep { 0.0, linear, Position::home(), trailing },
            ScrollStep { delay, linear, Position::home(), trailing },
            FadeStep { 0.2, linear, both },
            FadeStep { fadeTime - travel, linear, both },
            ScrollStep { travel, m_animationCurve, Position::away(), trailing },
        };
    case MarqueeType::left:
    case MarqueeType::right:
        // With a delay of 1 and a travel of 7 the scroll steps end at 0, 1, 8 and 9, and the fade
        // steps fall at 1.2 and 7.8.
        return {
            ScrollStep { 0.0, linear, Position::home(), trailing },
            ScrollStep { delay, linear, Position::home(), trailing },
            FadeStep { 0.2, linear, both },
            FadeStep { -0.2, linear, both },
            ScrollStep { travel, m_animationCurve, Position::away(), leading },
            ScrollStep { delay, linear, Position::away(), leading },
        };
    case MarqueeType::leftRight:
    case MarqueeType::rightLeft:
        break;
    }
    // There and back: with the same delay and travel the text is away from 8 to 9 and home again
    // at 16, where the next run can follow without a jump.
    return {
        ScrollStep { 0.0, linear, Position::home(), trailing },
        ScrollStep { delay, linear, Position::home(), trailing },
        FadeStep { 0.2, linear, both },
        FadeStep { -0.2, linear, both },
        ScrollStep { travel, m_animationCurve, Position::away(), leading },
        ScrollStep { delay, linear, Position::away(), leading },
        FadeStep { 0.2, linear, both },
        FadeStep { -0.2, linear, both },
        ScrollStep { travel, m_animationCurve, Position::home(), trailing },
    };
}

// Alpha 0 hides the text, 1 shows it. The result runs from left to right, so types that start at
// the right are turned round: a trailing fade is 1, 1, 1, 0 for left and 0, 1, 1, 1 for right.
std::array<double, 4> MarqueeLabel::fadeAlphas(EdgeFade fades) const
{
    double a = fades.contains(EdgeFade::leading) ? 0 : 1;
    double b = fades.contains(EdgeFade::trailing) ? 0 : 1;
    if (m_type == MarqueeType::right || m_type == MarqueeType::rightLeft || m_type == MarqueeType::continuousReverse)
        return { b, 1, 1, a };
    return { a, 1, 1, b };
}

// Turns step lengths into keys at absolute times, one list for the position and one for the fade.
// Only scroll steps add to the duration. m_homeLabelFrame and m_awayOffset must already be those
// of the new layout.
MarqueeLabel::Cycle MarqueeLabel::generateCycle(const std::vector<MarqueeStep>& sequence) const
{
    Cycle cycle;
    gfx::Point home = m_homeLabelFrame.origin;
    gfx::Point away { home.x + m_awayOffset, home.y };
    double total = 0;
    for (const auto& step : sequence) {
        if (isScroll(step))
            total += timeOf(step);
    }
    cycle.duration = total;
    double running = 0;
    bool first = true;
    for (const auto& step : sequence) {
        if (!isScroll(step))
            continue;
        const auto& travel = std::get<ScrollStep>(step);
        running += travel.timeStep;
        gfx::Point at = home;
        if (travel.position.kind == ScrollStep::Position::Kind::away)
            at = away;
        else if (travel.position.kind == ScrollStep::Position::Kind::partial)
            at = { home.x + m_awayOffset * travel.position.fraction, home.y };
        // The first key has none before it to ease from, so its curve is plainly linear.
        cycle.scroll.push_back({ running, at, first ? ui::AnimationCurve::linear : travel.timingFunction });
        first = false;
    }

    if (m_fadeLength > 0) {
        // The steps that shape the fade, with their moments.
        double timeline = 0;
        for (size_t i = 0; i < sequence.size(); ++i) {
            const auto& step = sequence[i];
            double moment;
            if (isScroll(step)) {
                timeline += timeOf(step);
                moment = timeline;
            } else {
                // A fade step in first place has no scroll step to be timed from and is left out.
                if (i == 0)
                    continue;
                double time = timeOf(step);
                if (time >= 0) {
                    // A positive fade must come directly after a scroll step; any other is left
                    // out.
                    if (!isScroll(sequence[i - 1]))
                        continue;
                    moment = timeline + time;
                } else {
                    // For the last step this yields the step itself, which is no scroll step, so a
                    // closing negative fade is dropped instead of being read past the end.
                    size_t next = std::min(sequence.size() - 1, i + 1);
                    if (!isScroll(sequence[next]))
                        continue;
                    // With 1 second gone, a next step of 7 and a time of -0.2 the moment is 7.8.
                    moment = timeline + timeOf(sequence[next]) + time;
                }
            }
            auto fades = std::visit([](const auto& s) { return s.edgeFades; }, step);
            auto curve = std::visit([](const auto& s) { return s.timingFunction; }, step);
            cycle.fade.push_back({ moment, fadeAlphas(fades), i == 0 ? ui::AnimationCurve::linear : curve });
        }
        cycle.duration = std::max(cycle.duration, timeline);
    }
    cycle.staysAway = m_type == MarqueeType::left || m_type == MarqueeType::right;
    return cycle;
}

void MarqueeLabel::beginScroll(const std::vector<MarqueeStep>& sequence)
{
    scroll(generateCycle(sequence));
}

// Plays the cycle from the given second on. Only a run from 0 calls labelWillBeginScroll(); one
// resumed after a pause does not announce itself again.
void MarqueeLabel::scroll(const Cycle& cycle, double from)
{
    if (!labelReadyForScroll())
        return;
    if (from == 0)
        labelWillBeginScroll();
    // The mask's opening fade is ended at its target first, or it and the cycle would both set the
    // alphas.
    if (m_mask)
        m_mask->finishSetup();
    m_cycle = cycle;
    auto run = ui::BasicAnimation::create("animatedValue");
    run->from = ui::AnimationValue(from);
    run->to = ui::AnimationValue(cycle.duration);
    // Only the rest is played, at the same pace: a cycle of 9 seconds resumed at 3 runs for 6.
    run->setDuration(std::max(cycle.duration - from, 0.0));
    // The final value has to remain in force, or the text would not stay at its far end.
    if (cycle.staysAway) {
        run->setFillMode(ui::FillMode::forwards);
        run->setRemovedOnCompletion(false);
    }
    std::weak_ptr<MarqueeLabel> weak = std::static_pointer_cast<MarqueeLabel>(shared_from_this());
    // Only the run that is current continues the cycle; a run replaced or taken off reports to nobody.
    unsigned generation = ++m_generation;
    run->onStop = [weak, generation](bool finished) {
        if (auto self = weak.lock(); self && self->m_generation == generation)
            self->continuation(finished);
    };
    displayAnimatedValue(from);
    // Must follow the raised generation above: the old run's stop handler then finds a number that
    // is not its own and does nothing.
    removeAnimation(cycleKey);
    addAnimation(run, cycleKey);
    m_generation = generation;
    m_cycleRunning = true;
}

// Finds the two keys around the time and blends between them: from 10 at second 1 to -70 at second
// 8 on the linear curve, second 4.5 gives -30.
void MarqueeLabel::displayAnimatedValue(double time)
{
    if (!m_cycle || m_cycle->scroll.empty())
        return;
    const auto& keys = m_cycle->scroll;
    // The last key is the starting value, so a time past the end leaves the text there.
    gfx::Point at = keys.back().origin;
    if (time <= keys.front().time) {
        at = keys.front().origin;
    } else {
        for (size_t i = 1; i < keys.size(); ++i) {
            if (time > keys[i].time)
                continue;
            double span = keys[i].time - keys[i - 1].time;
            // Two keys at the same moment mean a jump to the later one, not a division by zero.
            double fraction = span > 0 ? eased(keys[i].curve, (time - keys[i - 1].time) / span) : 1;
            at = { keys[i - 1].origin.x + (keys[i].origin.x - keys[i - 1].origin.x) * fraction, keys[i].origin.y };
            break;
        }
    }
    auto frame = m_sublabel->frame();
    m_sublabel->setFrame({ at.x, at.y, frame.size.width, frame.size.height });

    // The list of fade keys is empty when the fade length is 0, and the mask is then left alone.
    if (!m_mask || m_cycle->fade.empty())
        return;
    const auto& fades = m_cycle->fade;
    auto alphas = fades.back().alphas;
    if (time <= fades.front().time) {
        alphas = fades.front().alphas;
    } else {
        for (size_t i = 1; i < fades.size(); ++i) {
            if (time > fades[i].time)
                continue;
            double span = fades[i].time - fades[i - 1].time;
            double fraction = span > 0 ? eased(fades[i].curve, (time - fades[i - 1].time) / span) : 1;
            for (size_t k = 0; k < 4; ++k)
                alphas[k] = fades[i - 1].alphas[k] + (fades[i].alphas[k] - fades[i - 1].alphas[k]) * fraction;
            break;
        }
    }
    m_mask->setAlphas(alphas);
}

// Reports the end of the run first, whatever caused it. An unfinished run, a label without a
// window or cycle, and a type that stays away lead to no further run.
void MarqueeLabel::continuation(bool finished)
{
    m_cycleRunning = false;
    labelReturnedToHome(finished);
    if (!window() || !finished || !m_cycle || m_cycle->staysAway)
        return;
    // Asked again after each run, since text or settings may have changed meanwhile. Tapping and
    // holding both limit a label to the run it has begun.
    if (labelShouldScroll() && !m_tapToScroll && !m_holdScrolling)
        scroll(*m_cycle);
}

void MarqueeLabel::returnLabelToHome()
{
    // Read before the cycle is dropped, because awayFromHome() is false without one.
    bool wasAway = awayFromHome();
    bool running = m_cycleRunning;
    m_pausedAt.reset();
    m_cycleRunning = false;
    if (m_mask)
        m_mask->removeAllAnimations();
    auto keep = m_cycle;
    m_cycle.reset();
    ++m_generation; // The run taken off here continues nothing.
    removeAnimation(cycleKey);
    // The removed run no longer reports for itself, so the hook is called here, once, and only if
    // there was something to interrupt.
    if (running || wasAway)
        labelReturnedToHome(false);
    // Moves the origin only; the size stays until updateAndScroll() sets a new frame.
    if (keep && m_sublabel)
        m_sublabel->setFrame({ m_homeLabelFrame.origin.x, m_homeLabelFrame.origin.y, m_sublabel->frame().size.width,
            m_sublabel->frame().size.height });
}

// Controls.

void MarqueeLabel::triggerScrollStart()
{
    // Does nothing while the text is away, and so also after a run that ended in staying away.
    if (labelShouldScroll() && !awayFromHome())
        updateAndScroll();
}

void MarqueeLabel::restartLabel()
{
    // Brings the text home even if it is not to scroll again, as under a hold or when waiting for
    // a tap.
    shutdownLabel();
    if (labelShouldScroll() && !m_tapToScroll && !m_holdScrolling)
        updateAndScroll();
}

void MarqueeLabel::resetLabel()
{
    // Must come first, since going home needs the home frame that is cleared below.
    returnLabelToHome();
    m_homeLabelFrame = {};
    m_awayOffset = 0;
}

void MarqueeLabel::shutdownLabel()
{
    returnLabelToHome();
    // Without animation, so the edges are at their resting state at once.
    applyGradientMask(m_fadeLength, false);
}

void MarqueeLabel::labelWasTapped()
{
    // Passes true, so a tap starts the text even on hold; a tap during the travel is ignored.
    if (labelShouldScroll() && !awayFromHome())
        updateAndScroll(true);
}

// Works only while the text is off its home position, so a label in its opening delay is not
// paused. The cycle is kept, as unpauseLabel() needs it.
void MarqueeLabel::pauseLabel()
{
    if (isPaused() || !awayFromHome() || !m_cycleRunning)
        return;
    // Takes the time presented at this moment, falling back on the stored value.
    double at = presentedNumber("animatedValue", animatedValue());
    m_pausedAt = at;
    ++m_generation; // The paused run goes on later from where it stopped.
    removeAnimation(cycleKey);
    m_cycleRunning = false;
    // With the animation gone the stored value decides what is shown, so it is set to the moment
    // of the pause.
    setAnimatedValue(at);
}

void MarqueeLabel::unpauseLabel()
{
    // returnLabelToHome() clears the paused moment, so resuming after a new layout or a shutdown
    // does nothing.
    if (!m_pausedAt || !m_cycle)
        return;
    double from = *m_pausedAt;
    m_pausedAt.reset();
    scroll(*m_cycle, from);
}

// Finds the point within the text, or none if it falls in a gap or beside it. Without a cycle the
// point is returned as it came.
std::optional<gfx::Point> MarqueeLabel::textCoordinateForFramePoint(gfx::Point point) const
{
    if (!m_cycle)
        return point;
    auto origin = m_sublabel->frame().origin;
    gfx::Point local { point.x - origin.x, point.y - origin.y };
    double w = m_sublabel->frame().size.width;
    double gap = minimumTrailingDistance();
    std::vector<std::pair<double, double>> ranges { { 0, w } };
    // The second range is the neighbouring copy: with a text of 150 and a gap of 20 it spans 170
    // to 320, so 200 is point 30 of the text and 160 lies in the gap.
    if (m_type == MarqueeType::continuous)
        ranges.push_back({ w + gap, 2 * w + gap });
    else if (m_type == MarqueeType::continuousReverse)
        ranges.push_back({ -(w + gap), -gap });
    for (const auto& [lower, upper] : ranges) {
        if (local.x >= lower && local.x < upper)
            return gfx::Point { local.x - lower, local.y };
    }
    return std::nullopt;
}

// The fade mask.

std::array<double, 4> MarqueeLabel::restAlphas() const
{
    // A text that does not scroll shows both edges in full.
    if (!labelShouldScroll())
        return { 1, 1, 1, 1 };
    if (m_type == MarqueeType::rightLeft || m_type == MarqueeType::continuousReverse)
        return { 0, 1, 1, 1 };
    return { 1, 1, 1, 0 };
}

// Makes or resizes the mask and brings it to the resting alphas, at once or by a short fade. A run
// that starts right after ends that fade early through finishSetup().
void MarqueeLabel::applyGradientMask(double fadeLength, bool animated)
{
    if (m_mask)
        m_mask->removeAllAnimations();
    if (!(fadeLength > 0)) {
        removeGradientMask();
        return;
    }
    bool fresh = !m_mask;
    if (fresh)
        m_mask = MarqueeFadeMask::create();
    auto box = bounds();
    // The stops follow the width; a label of no width keeps the stops it had.
    if ((fresh || m_mask->bounds() != gfx::Rect { 0, 0, box.size.width, box.size.height }) && box.size.width > 0) {
        // A fade of 10 on a width of 100 puts the stops at 0, 0.1, 0.9 and 1.
        double share = fadeLength / box.size.width;
        m_mask->setLocations({ 0.0, share, 1.0 - share, 1.0 });
    }
    // The mask must fit the label at once; a frame that slid into place would cover the text
    // wrongly meanwhile.
    ui::View::performWithoutAnimation([&] { m_mask->setFrame({ 0, 0, box.size.width, box.size.height }); });
    // A mask taken off by removeGradientMask() still exists in m_mask and is put back here.
    if (maskView() != m_mask)
        setMaskView(m_mask);
    auto rest = restAlphas();
    if (!animated)
        m_mask->setAlphas(rest);
    else
        m_mask->animateAlphas(rest);
}

void MarqueeLabel::removeGradientMask()
{
    // Only detaches the mask: m_mask keeps it, with its stops, for the next applyGradientMask().
    setMaskView(nullptr);
}

}
