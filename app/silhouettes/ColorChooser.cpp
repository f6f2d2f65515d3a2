/*
 * Lets the user mix a colour by hue and saturation on a disc and by brightness on a bar. A touch
 * on the disc becomes a colour, is stored in the last handle and goes through the wheel's callback
 * to the panel, which remembers it until the close button passes it on. The bar sends its value to
 * the wheel, which recolours its handles and reports them along the same path. The panel owns both
 * controls, while the bar holds the wheel weakly, so a bar left without its wheel still moves but
 * changes nothing else.
 */
#include "app/silhouettes/ColorChooser.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv {

namespace {

// A full turn in radians; dividing an angle by it gives the hue as a fraction of a turn.
constexpr double tau = 2 * std::numbers::pi;

/// The system's purple, where a new wheel's handle starts.
gfx::Color systemPurple()
{
    return gfx::Color::rgba(175 / 255.0, 82 / 255.0, 222 / 255.0);
}

/// The hue and saturation disc at full brightness, `side` pixels square.
gfx::Image discImage(int side)
{
    // Starts as zeros, so the corners that the loop skips stay fully transparent.
    std::vector<std::uint8_t> rgba(std::size_t(side) * side * 4, 0);
    double r = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The half moves the sample to the pixel's centre, which keeps the disc symmetrical:
            // at side 600 the offsets run from -299.5 to 299.5.
            double dx = x + 0.5 - r, dy = y + 0.5 - r;
            double d = std::hypot(dx, dy) / r;
            if (d > 1)
                continue;
            // Image rows grow downwards, so dy is negated to make hue run anticlockwise. The angle
            // comes out between -0.5 and 0.5 of a turn and negative ones are lifted by one:
            // straight down gives -0.25, hence 0.75.
            double hue = std::atan2(-dy, dx) / tau;
            if (hue < 0)
                hue += 1;
            auto c = gfx::Color::hsba(hue, d, 1);
            auto* px = &rgba[(std::size_t(y) * side + std::size_t(x)) * 4];
            // The cast cuts off the fraction, so adding 0.5 rounds to the nearest byte.
            px[0] = std::uint8_t(c.red() * 255 + 0.5);
            px[1] = std::uint8_t(c.green() * 255 + 0.5);
            px[2] = std::uint8_t(c.blue() * 255 + 0.5);
            // The rim is smoothed over its last pixel.
            px[3] = std::uint8_t(std::clamp((1 - d) * r, 0.0, 1.0) * 255 + 0.5);
        }
    return gfx::Image::fromRGBA(rgba.data(), side, side, side * 4, 2);
}

}

std::shared_ptr<ColorWheel> ColorWheel::create(gfx::Rect frame)
{
    std::shared_ptr<ColorWheel> wheel(new ColorWheel(frame));
    std::weak_ptr<ColorWheel> weak = wheel;
    auto drag = ui::PanGestureRecognizer::create();
    // The view keeps its recognizers, so their actions hold it weakly; a strong capture would be a
    // cycle that keeps the wheel alive. The location is asked for in the wheel's own coordinates,
    // which colorAt expects.
    drag->addAction([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->moveHandle(recognizer.location(self.get()));
    });
    wheel->addGestureRecognizer(drag);
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->moveHandle(recognizer.location(self.get()));
    });
    wheel->addGestureRecognizer(tap);
    return wheel;
}

// The disc is rendered once, at two pixels per point: a 300 point frame gives a 600 pixel image.
// Later size changes only stretch that image in draw.
ColorWheel::ColorWheel(gfx::Rect frame)
    : ui::View(frame)
    , m_disc(discImage(int(std::lround(std::min(frame.width(), frame.height()) * 2))))
{
    setBackgroundColor(gfx::Color::clear());
}

// Adding a handle does not report its colour; only moving it or changing the brightness does.
void ColorWheel::addHandle(ColorWheelHandle handle)
{
    m_handles.push_back(handle);
    setNeedsDisplay();
}

void ColorWheel::setBrightness(double value)
{
    // NaN and infinity count as full brightness, since clamping would let a NaN through into every
    // handle's colour.
    m_brightness = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 1;
    for (std::size_t i = 0; i < m_handles.size(); ++i) {
        double h, s, b, a;
        m_handles[i].color.getHSBA(&h, &s, &b, &a);
        m_handles[i].color = gfx::Color::hsba(h, s, m_brightness, a);
        report(i);
    }
    setNeedsDisplay();
}

// Distance from the middle gives saturation and direction gives hue. On a 300 point wheel, (225,
// 150) lies 75 to the right, so saturation is 0.5 and hue 0; (150, 0) gives saturation 1 and hue
// 0.25. A wheel without size gives saturation 0 instead of dividing by zero.
gfx::Color ColorWheel::colorAt(gfx::Point p) const
{
    double r = std::min(bounds().width(), bounds().height()) / 2;
    double dx = p.x - bounds().midX(), dy = p.y - bounds().midY();
    double saturation = r > 0 ? std::min(1.0, std::hypot(dx, dy) / r) : 0;
    double hue = std::atan2(-dy, dx) / tau;
    if (hue < 0)
        hue += 1;
    return gfx::Color::hsba(hue, saturation, m_brightness);
}

// The inverse of colorAt; brightness and alpha have no influence on the place. Hue 0.25 at
// saturation 1 lands on (150, 0) of a 300 point wheel.
gfx::Point ColorWheel::pointFor(const gfx::Color& color) const
{
    double h, s, b, a;
    color.getHSBA(&h, &s, &b, &a);
    double r = std::min(bounds().width(), bounds().height()) / 2;
    return { bounds().midX() + std::cos(h * tau) * s * r, bounds().midY() - std::sin(h * tau) * s * r };
}

void ColorWheel::moveHandle(gfx::Point p)
{
    if (m_handles.empty())
        return;
    // Only the colour is stored and draw derives the ring's place from it, so a drag beyond the
    // rim leaves the ring on the rim.
    m_handles.back().color = colorAt(p);
    report(m_handles.size() - 1);
    setNeedsDisplay();
}

void ColorWheel::report(std::size_t handle)
{
    if (onHandleChange)
        onHandleChange(*this, handle, m_handles[handle].color);
}

void ColorWheel::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    double side = std::min(bounds().width(), bounds().height());
    gfx::Rect disc { bounds().midX() - side / 2, bounds().midY() - side / 2, side, side };
    context.drawImage(m_disc, disc);
    // Darkened to the slider's brightness.
    if (m_brightness < 1) {
        // Black at alpha 1 - brightness leaves that share of each channel: at 0.7 the veil is 0.3
        // and 70 percent remains, just as lowering the brightness in HSB would do. The handles are
        // painted after it, because their colours already contain the brightness.
        context.setFillColor(gfx::Color::black().withAlpha(1 - m_brightness));
        context.fillPath(gfx::BezierPath::oval(disc));
    }
    for (const auto& handle : m_handles) {
        auto p = pointFor(handle.color);
        gfx::Rect ring { p.x - 14, p.y - 14, 28, 28 };
        context.setFillColor(handle.color);
        context.fillPath(gfx::BezierPath::oval(ring));
        auto outline = gfx::BezierPath::oval(ring);
        outline.setLineWidth(3);
        context.setStrokeColor(gfx::Color::white());
        context.strokePath(outline);
    }
}

std::shared_ptr<BrightnessSlider> BrightnessSlider::create(gfx::Rect frame)
{
    std::shared_ptr<BrightnessSlider> slider(new BrightnessSlider(frame));
    std::weak_ptr<BrightnessSlider> weak = slider;
    for (auto recognizer : std::vector<std::shared_ptr<ui::GestureRecognizer>> {
             ui::PanGestureRecognizer::create(), ui::TapGestureRecognizer::create() }) {
        recognizer->addAction([weak](ui::GestureRecognizer& r) {
            if (auto self = weak.lock())
                self->slide(r.location(self.get()));
        });
        slider->addGestureRecognizer(recognizer);
    }
    return slider;
}

BrightnessSlider::BrightnessSlider(gfx::Rect frame)
    : ui::View(frame)
{
    setBackgroundColor(gfx::Color::clear());
}

void BrightnessSlider::connect(const std::shared_ptr<ColorWheel>& wheel)
{
    // Takes over the wheel's brightness without setting it, so connecting reports no colour.
    m_wheel = wheel;
    if (wheel)
        m_value = wheel->brightness();
    setNeedsDisplay();
}

void BrightnessSlider::slide(gfx::Point p)
{
    // Half the height is the knob's radius, so its centre stays that far from both ends. A 280 by
    // 32 bar has an inset of 16 and a span of 248: x = 140 gives 0.5, and anything left of 16
    // gives 0.
    double inset = bounds().height() / 2;
    double span = bounds().width() - 2 * inset;
    m_value = span > 0 ? std::clamp((p.x - inset) / span, 0.0, 1.0) : 1;
    if (auto wheel = m_wheel.lock())
        wheel->setBrightness(m_value);
    setNeedsDisplay();
}

void BrightnessSlider::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    gfx::Color full = gfx::Color::white();
    // The bright end shows the last handle's hue and saturation at full brightness, or white when
    // there is no wheel or handle.
    if (auto wheel = m_wheel.lock(); wheel && !wheel->handles().empty()) {
        double h, s, b, a;
        wheel->handles().back().color.getHSBA(&h, &s, &b, &a);
        full = gfx::Color::hsba(h, s, 1);
    }
    double r = bounds().height() / 2;
    auto bar = gfx::BezierPath::roundedRect(bounds().insetBy(0, r / 2), r / 2);
    // The clip holds for the gradient alone; without the restore the knob, which is taller than
    // the bar, would be cut off.
    context.saveState();
    context.clipToPath(bar);
    context.drawLinearGradient(
        { { gfx::Color::black(), 0 }, { full, 1 } }, { bounds().minX(), 0 }, { bounds().maxX(), 0 });
    context.restoreState();
    // Reverses the mapping in slide, so the knob sits under the finger: 0.5 on a 280 by 32 bar
    // gives 16 + 124 = 140.
    double x = r + m_value * (bounds().width() - 2 * r);
    gfx::Rect knob { x - r + 2, 2, 2 * r - 4, 2 * r - 4 };
    context.setFillColor(gfx::Color::white());
    context.fillPath(gfx::BezierPath::oval(knob));
}

std::shared_ptr<ColorChooser> ColorChooser::create(gfx::Rect frame)
{
    std::shared_ptr<ColorChooser> chooser(new ColorChooser(frame));
    // Done after construction because build calls shared_from_this, which needs an owning
    // shared_ptr.
    chooser->build();
    return chooser;
}

ColorChooser::ColorChooser(gfx::Rect frame)
    : ui::View(frame)
{
}

void ColorChooser::build()
{
    setBackgroundColor(darkGrey());
    m_wheel = ColorWheel::create({ 0, 0, 300, 300 });
    std::weak_ptr<ColorChooser> weak = std::static_pointer_cast<ColorChooser>(shared_from_this());
    // Weak, because the panel owns the wheel and the wheel owns this closure.
    m_wheel->onHandleChange = [weak](ColorWheel& wheel, std::size_t handle, const gfx::Color& color) {
        if (auto self = weak.lock())
            self->colorPickerHandleDidChange(wheel, handle, color);
    };
    addSubview(m_wheel);
    centerInSuperView(*m_wheel);

    // It starts just below its place and springs up into it.
    setY(*this, height(*this));
    m_wheel->addHandle({ systemPurple() });

    m_slider = BrightnessSlider::create({ 0, 0, 280, 32 });
    addSubview(m_slider);
    horizontallyCenterInSuperView(*m_slider);
    // Needs the wheel's final position, so the wheel must be centred first.
    setY(*m_slider, bottomY(*m_wheel));
    m_slider->connect(m_wheel);

    ui::View::animateWithSpring(0.6, 0, 2.0, 2.0, [weak] {
        if (auto self = weak.lock())
            setY(*self, 0);
    });

    m_close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    addSubview(m_close);
    setRightX(*m_close, width(*this) - safeArea().right - 10);
    setY(*m_close, 10);
    m_close->setDidTouchUpInside([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The colour is set only by the wheel's reports, so closing with the starting purple
        // untouched sends nothing.
        if (self->colour && self->colorChange)
            self->colorChange(*self->colour);
        fadeOutAndRemove(self);
    });
}

// Brightness changes arrive here as well as moves; the index is ignored, so the latest report
// wins.
void ColorChooser::colorPickerHandleDidChange(ColorWheel&, std::size_t, const gfx::Color& color)
{
    colour = color;
}

}
