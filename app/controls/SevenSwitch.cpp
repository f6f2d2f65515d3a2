// The on/off switch's views, looks, layout and touch tracking.

#include "app/controls/SevenSwitch.h"

#include "app/viewkit/ArkUI.h"
#include "app/viewkit/Palette.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"

namespace orv {

namespace {

constexpr double animationSeconds = 0.3;
const ui::AnimationOptions switchAnimation { ui::AnimationCurve::easeOut, true };

// Moves and resizes a view horizontally, keeping its y and height.
void setX(ui::View& view, double x, double width)
{
    gfx::Rect f = view.frame();
    view.setFrame({ x, f.minY(), width, f.height() });
}

}

SevenSwitch::SevenSwitch(gfx::Rect frame)
    : ui::Control(frame)
{
}

std::shared_ptr<SevenSwitch> SevenSwitch::create(gfx::Rect frame)
{
    // An empty frame is replaced because setup derives the knob, the corner radii and the image
    // areas from the frame's size.
    std::shared_ptr<SevenSwitch> control(new SevenSwitch(frame.isEmpty() ? uiswitchFrame : frame));
    control->setup();
    return control;
}

void SevenSwitch::setup()
{
    const double w = frame().width(), h = frame().height(), m = m_knobMargin;
    // The knob starts as a square with the margin above and below: height 30 and margin 1 give 28.
    // Later layout passes widen it for the text.
    m_knobSize = { h - 2 * m, h - 2 * m };

    m_backgroundView = ui::View::create({ 0, 0, w, h });
    m_backgroundView->setBackgroundColor(gfx::Color::clear());
    m_backgroundView->setCornerRadius(h * 0.5);
    m_backgroundView->setBorderColor(m_borderColor);
    m_backgroundView->setBorderWidth(1);
    // The decoration takes no touches, so they land on the control itself, which does the
    // tracking.
    m_backgroundView->setUserInteractionEnabled(false);
    m_backgroundView->setClipsToBounds(true);
    addSubview(m_backgroundView);

    // Each image fills the part left free by a round knob at the other end. In a 50 by 30 switch
    // the on image covers x 0 to 20 and the off image 30 to 50.
    m_onImageView = ui::ImageView::create(gfx::Rect { 0, 0, w - h, h });
    m_onImageView->setContentMode(ui::ContentMode::center);
    m_backgroundView->addSubview(m_onImageView);
    m_offImageView = ui::ImageView::create(gfx::Rect { h, 0, w - h, h });
    m_offImageView->setContentMode(ui::ContentMode::center);
    m_backgroundView->addSubview(m_offImageView);
    // The loop goes over the addresses of the members, so that each new label is stored in its own
    // field.
    for (auto* label : { &m_onLabel, &m_offLabel }) {
        *label = ui::Label::create(label == &m_onLabel ? gfx::Rect { 0, 0, w - h, h } : gfx::Rect { h, 0, w - h, h });
        (*label)->setTextAlignment(gfx::TextAlignment::center);
        (*label)->setTextColor(buttonGrey());
        (*label)->setFont(gfx::Font::systemFont(12));
        m_backgroundView->addSubview(*label);
    }

    m_textLabel = ui::Label::create();
    m_textLabel->setTextColor(m_offTextColor);
    m_textLabel->setFont(gfx::Font::systemFont(12));

    m_thumbView = ui::View::create({ m, m, m_knobSize.width, m_knobSize.height });
    m_thumbView->setBackgroundColor(m_thumbTintColor);
    m_thumbView->setCornerRadius(m_knobSize.height * 0.5 - 1);
    m_thumbView->setUserInteractionEnabled(false);
    addSubview(m_thumbView);
    // Has to follow the knob's frame and corner radius, as the shadow path is made from both.
    rebuildShadowPath();

    m_thumbImageView = ui::ImageView::create(gfx::Rect { 0, 0, m_knobSize.width, m_knobSize.height });
    m_thumbImageView->setContentMode(ui::ContentMode::center);
    m_thumbImageView->setAutoresizingMask(ui::flexibleWidth);
    m_thumbView->addSubview(m_thumbImageView);
    // The text lives inside the knob, so it travels with it and needs no animation of its own
    // position.
    m_thumbImageView->addSubview(m_textLabel);

    // Comes last because it colours and places the views created above.
    setOn(false);
}

// The path is a snapshot of the knob's bounds and radius. Code that changes either calls this
// again, or the shadow would keep the old outline.
void SevenSwitch::rebuildShadowPath()
{
    ui::ViewShadow shadow;
    shadow.color = m_shadowColor;
    shadow.radius = 2;
    shadow.opacity = 0.5;
    shadow.offset = { 0, 3 };
    shadow.path = gfx::BezierPath::roundedRect(m_thumbView->bounds(), m_thumbView->cornerRadius());
    m_thumbView->setShadow(shadow);
}

// Replaces the closure at any time but registers one listener only, so a second call does not make
// a change report twice. The listener looks up the current closure when it fires.
void SevenSwitch::setSwitchClosure(std::function<void(bool)> closure)
{
    m_switchClosure = std::move(closure);
    if (m_listening)
        return;
    m_listening = true;
    onValueChanged(std::static_pointer_cast<ui::Control>(shared_from_this()), [](ui::Control& sender) {
        auto& control = static_cast<SevenSwitch&>(sender);
        // Works on a copy, so a closure that installs another one does not destroy itself while
        // running.
        if (auto closure = control.m_switchClosure)
            closure(control.m_switchValue);
    });
}

// Sets the value without animation. Neither form of setOn sends valueChanged; that happens only at
// the end of a touch, so setting the value in code does not call the switch closure.
void SevenSwitch::setOn(bool on)
{
    m_switchValue = on;
    setOn(on, false);
}

void SevenSwitch::setOn(bool on, bool animated)
{
    setNeedsLayout();
    m_switchValue = on;
    if (m_switchValue)
        showOn(animated);
    else
        showOff(animated);
}

// Paints the on look without touching the value, which lets a drag preview it. The flag
// m_isAnimating holds off layout and further drag steps until the completion clears it.
void SevenSwitch::showOn(bool animated)
{
    const double normalWidth = m_knobSize.width, activeWidth = activeKnobWidth();
    m_isAnimating = true;
    // The completion holds the switch weakly, so a running animation does not keep it alive and
    // does nothing once it is gone.
    auto weak = std::weak_ptr<ui::View>(shared_from_this());
    ui::View::animate(
        animated ? animationSeconds : 0, 0, switchAnimation,
        [&] {
            double boundsWidth = bounds().width();
            // Either width leaves the knob's right edge one margin from the end. With bounds 50,
            // margin 1 and a knob of 28, x is 21 and the edge is at 49.
            if (tracking())
                setX(*m_thumbView, boundsWidth - (activeWidth + m_knobMargin), activeWidth);
            else
                setX(*m_thumbView, boundsWidth - (normalWidth + m_knobMargin), normalWidth);
            m_textLabel->setTextColor(m_onTextColor);
            m_backgroundView->setBackgroundColor(m_onTintColor);
            m_backgroundView->setBorderColor(m_onTintColor);
            m_thumbView->setBackgroundColor(m_onThumbTintColor);
            m_onImageView->setAlpha(1);
            m_offImageView->setAlpha(0);
            m_onLabel->setAlpha(1);
            m_offLabel->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = std::static_pointer_cast<SevenSwitch>(weak.lock()))
                self->m_isAnimating = false;
        });
    // Records what is shown, at once and not when the animation ends. During a drag this may
    // differ from m_switchValue, and endTracking takes it over as the new value.
    m_currentVisualValue = true;
}

// Paints the off look without touching the value. The same changes run inside an animation or
// directly; the direct way leaves m_isAnimating as it was.
void SevenSwitch::showOff(bool animated)
{
    const double width = tracking() ? activeKnobWidth() : m_knobSize.width;
    auto changes = [&] {
        setX(*m_thumbView, m_knobMargin, width);
        // While a finger is down, the off background takes the active colour instead of the
        // inactive one.
        m_backgroundView->setBackgroundColor(tracking() ? m_activeColor : m_inactiveColor);
        m_textLabel->setTextColor(m_offTextColor);
        m_backgroundView->setBorderColor(m_borderColor);
        m_thumbView->setBackgroundColor(m_thumbTintColor);
        m_onImageView->setAlpha(0);
        m_offImageView->setAlpha(1);
        m_onLabel->setAlpha(0);
        m_offLabel->setAlpha(1);
    };
    if (animated) {
        m_isAnimating = true;
        auto weak = std::weak_ptr<ui::View>(shared_from_this());
        ui::View::animate(animationSeconds, 0, switchAnimation, changes, [weak](bool) {
            if (auto self = std::static_pointer_cast<SevenSwitch>(weak.lock()))
                self->m_isAnimating = false;
        });
    } else {
        changes();
    }
    m_currentVisualValue = false;
}

void SevenSwitch::recalculateKnobSize()
{
    const double h = frame().height(), m = m_knobMargin;
    // The width grows with the text while the height depends on the margin alone. A text 20 wide
    // in a switch 30 high with margin 1 gives a knob of 49 by 28.
    m_knobSize = { m_textLabel->frame().width() + h - m, h - 2 * m };
}

void SevenSwitch::layoutSubviews()
{
    // Setting the knob's frame now would override the position and width that the animation is
    // heading for.
    if (m_isAnimating)
        return;
    const double w = frame().width(), h = frame().height(), m = m_knobMargin;
    // Must come before the knob is placed, since its x in the on position depends on its width: a
    // switch 80 wide with a knob of 49 and margin 1 puts it at 30.
    recalculateKnobSize();
    m_backgroundView->setFrame({ 0, 0, w, h });
    m_backgroundView->setCornerRadius(m_isRounded ? h * 0.5 : 2);
    m_onImageView->setFrame({ 0, 0, w - h, h });
    m_onLabel->setFrame({ 0, 0, w - h, h });
    m_offImageView->setFrame({ h, 0, w - h, h });
    m_offLabel->setFrame({ h, 0, w - h, h });
    const double kw = m_knobSize.width, kh = m_knobSize.height;
    m_thumbView->setFrame({ on() ? w - (kw + m) : m, m, kw, kh });
    m_thumbView->setCornerRadius(m_isRounded ? kh * 0.5 : 2);
    // Follows the new frame and radius, from which it reads.
    rebuildShadowPath();
    // The text sits in the middle of the knob in both positions.
    m_textLabel->setCenter({ kw / 2, kh / 2 });
}

// Remembers the value at touch-down and shows the pressed look, leaving the value alone. The two
// fields set first let endTracking tell a tap from a drag across the middle.
bool SevenSwitch::beginTracking(const ui::Touch&)
{
    m_startTrackingValue = on();
    m_didChangeWhileTracking = false;
    m_touchDown = true;
    // Drag steps are ignored until this press animation has finished.
    m_isAnimating = true;
    const double activeWidth = activeKnobWidth();
    auto weak = std::weak_ptr<ui::View>(shared_from_this());
    ui::View::animate(
        animationSeconds, 0, switchAnimation,
        [&] {
            if (on()) {
                setX(*m_thumbView, bounds().width() - (activeWidth + m_knobMargin), activeWidth);
                m_backgroundView->setBackgroundColor(m_onTintColor);
                m_thumbView->setBackgroundColor(m_onThumbTintColor);
            } else {
                setX(*m_thumbView, m_knobMargin, activeWidth);
                m_backgroundView->setBackgroundColor(m_activeColor);
                m_thumbView->setBackgroundColor(m_thumbTintColor);
            }
        },
        [weak](bool) {
            if (auto self = std::static_pointer_cast<SevenSwitch>(weak.lock()))
                self->m_isAnimating = false;
        });
    // True asks for the further moves of this touch.
    return true;
}

bool SevenSwitch::continueTracking(const ui::Touch& touch)
{
    // Without this check every small move would start a new animation over the running one.
    if (m_isAnimating)
        return true;
    double x = touch.location(this).x;
    // The finger's half of the switch decides the look. The change flag is raised once the finger
    // is on the half opposite to the starting value, and it stays raised if the finger returns.
    if (x > bounds().width() / 2) {
        showOn(true);
        if (!m_startTrackingValue)
            m_didChangeWhileTracking = true;
    } else {
        showOff(true);
        if (m_startTrackingValue)
            m_didChangeWhileTracking = true;
    }
    return true;
}

// Without a crossing the touch counts as a tap and flips the value. After one, the look last shown
// becomes the value: starting off, dragging right and back left ends off, and no event is sent.
void SevenSwitch::endTracking(const ui::Touch*)
{
    m_touchDown = false;
    // Read before setOn overwrites it, so that listeners hear only of a real change.
    bool previous = on();
    if (m_didChangeWhileTracking)
        setOn(m_currentVisualValue, true);
    else
        setOn(!on(), true);
    if (on() != previous)
        sendActions(ui::valueChanged);
}

// Drags alter only the look, so repainting the stored value undoes them. No event is sent.
void SevenSwitch::cancelTracking()
{
    m_touchDown = false;
    if (on())
        showOn(true);
    else
        showOff(true);
}

void SevenSwitch::setActiveColor(gfx::Color color)
{
    if (on() && !tracking())
        m_backgroundView->setBackgroundColor(color);
    m_activeColor = color;
}

void SevenSwitch::setInactiveColor(gfx::Color color)
{
    // Painted now only if this colour is on view, that is, off and untouched. Otherwise it is just
    // stored, and showOff picks it up later.
    if (!on() && !tracking())
        m_backgroundView->setBackgroundColor(color);
    m_inactiveColor = color;
}

void SevenSwitch::setOnTintColor(gfx::Color color)
{
    if (on() && !tracking()) {
        m_backgroundView->setBackgroundColor(color);
        // In the on state the border has the tint as well, so both change together.
        m_backgroundView->setBorderColor(color);
    }
    m_onTintColor = color;
}

void SevenSwitch::setBorderColor(gfx::Color color)
{
    // While on, the border shows the on tint, so the new colour waits for the next showOff.
    if (!on())
        m_backgroundView->setBorderColor(color);
    m_borderColor = color;
}

void SevenSwitch::setThumbTintColor(gfx::Color color)
{
    if (!m_userDidSpecifyOnThumbTintColor)
        setOnThumbTintColor(color);
    if ((!m_userDidSpecifyOnThumbTintColor || !on()) && !tracking())
        m_thumbView->setBackgroundColor(color);
    m_thumbTintColor = color;
}

void SevenSwitch::setOnThumbTintColor(gfx::Color color)
{
    m_userDidSpecifyOnThumbTintColor = true;
    if (on() && !tracking())
        m_thumbView->setBackgroundColor(color);
    m_onThumbTintColor = color;
}

void SevenSwitch::setOnTextColor(gfx::Color color)
{
    // A colour set while off or during a touch is only stored; showOn applies it.
    if (on() && !tracking())
        m_textLabel->setTextColor(color);
    m_onTextColor = color;
}

void SevenSwitch::setOffTextColor(gfx::Color color)
{
    if (!on() && !tracking())
        m_textLabel->setTextColor(color);
    m_offTextColor = color;
}

void SevenSwitch::setShadowColor(gfx::Color color)
{
    m_shadowColor = color;
    // The shadow holds its own copy of the settings, so a new colour takes effect only through a
    // rebuild.
    rebuildShadowPath();
}

void SevenSwitch::setRounded(bool rounded)
{
    m_isRounded = rounded;
    if (rounded) {
        m_backgroundView->setCornerRadius(frame().height() * 0.5);
        m_thumbView->setCornerRadius(m_knobSize.height * 0.5 - 1);
    } else {
        m_backgroundView->setCornerRadius(2);
        m_thumbView->setCornerRadius(2);
    }
    // The shadow outline takes its corners from the knob's radius, which has just changed.
    rebuildShadowPath();
}

void SevenSwitch::setThumbImage(std::optional<gfx::Image> image)
{
    m_thumbImage = image;
    // Without an image the view gets an empty one, which replaces any earlier picture, while the
    // field keeps the difference between none and some.
    m_thumbImageView->setImage(image.value_or(gfx::Image {}));
}

void SevenSwitch::setOnImage(std::optional<gfx::Image> image)
{
    m_onImage = image;
    m_onImageView->setImage(image.value_or(gfx::Image {}));
}

void SevenSwitch::setOffImage(std::optional<gfx::Image> image)
{
    m_offImage = image;
    m_offImageView->setImage(image.value_or(gfx::Image {}));
}

void SevenSwitch::setKnobText(std::optional<std::string> text)
{
    m_knobText = std::move(text);
    m_textLabel->setText(m_knobText.value_or(std::string {}));
    // The label must be fitted before its width is read, here and in the layout pass, or the knob
    // would be sized for the previous text.
    m_textLabel->sizeToFit();
    m_knobSize.width = m_textLabel->frame().width() + frame().height() - m_knobMargin;
    // Called directly so that the knob has its new size on return, unless an animation is running,
    // when the pass leaves early.
    layoutSubviews();
}

void SevenSwitch::setKnobMargin(double margin)
{
    // Both sizes lose twice the growth of the margin: going from 1 to 3 turns 28 into 24. The old
    // margin is needed for both lines, so the field is assigned last. No frame moves here; the
    // next layout pass places the knob.
    m_knobSize.width += 2 * (m_knobMargin - margin);
    m_knobSize.height += 2 * (m_knobMargin - margin);
    m_knobMargin = margin;
}

}
