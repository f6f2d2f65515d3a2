#pragma once
// ColorChooser: a panel with a colour wheel and a brightness slider that reports the chosen colour when closed,
// with the wheel, its handles and the slider it is built from.

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

class AnimatingCloseButtonFromNothing;
class ColorWheel;

/// One handle on a colour wheel: a ring at a hue and saturation.
struct ColorWheelHandle {
    gfx::Color color;
};

/// A hue and saturation disc (hue round it, saturation out from the middle) at the brightness of its slider; a drag
/// or a tap moves the last handle and tells `onHandleChange` the colour under it. Main thread only.
class ColorWheel : public ui::View {
public:
    static std::shared_ptr<ColorWheel> create(gfx::Rect frame);

    /// Called with the wheel, the handle's index and its new colour.
    std::function<void(ColorWheel&, std::size_t handle, const gfx::Color&)> onHandleChange;
    const std::vector<ColorWheelHandle>& handles() const { return m_handles; }
    void addHandle(ColorWheelHandle);
    /// 0 to 1; the handles' colours follow and are reported.
    double brightness() const { return m_brightness; }
    void setBrightness(double);
    /// The colour at a point of the wheel (clamped to its rim).
    gfx::Color colorAt(gfx::Point) const;
    /// Where a colour's hue and saturation lie on the wheel.
    gfx::Point pointFor(const gfx::Color&) const;
    /// Moves the last handle to a point and reports its colour.
    void moveHandle(gfx::Point);

protected:
    explicit ColorWheel(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    void report(std::size_t handle);

    std::vector<ColorWheelHandle> m_handles;
    double m_brightness { 1 };
    gfx::Image m_disc;
};

/// A bar from black to the full colour; a drag or a tap sets the brightness of the wheel it is connected to. Main
/// thread only.
class BrightnessSlider : public ui::View {
public:
    static std::shared_ptr<BrightnessSlider> create(gfx::Rect frame);
    void connect(const std::shared_ptr<ColorWheel>&);
    double value() const { return m_value; }
    /// Sets the brightness from a point along the bar.
    void slide(gfx::Point);

protected:
    explicit BrightnessSlider(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::weak_ptr<ColorWheel> m_wheel;
    double m_value { 1 };
};

/// Slides up into place when made (a 0.6 s spring without overshoot); the close button reports the last colour the
/// wheel gave, once and only when there was one, then fades the panel out and removes it. There is no cancel.
/// Main thread only.
class ColorChooser : public ui::View {
public:
    static std::shared_ptr<ColorChooser> create(gfx::Rect frame);

    std::function<void(const gfx::Color&)> colorChange;
    std::optional<gfx::Color> colour;

    const std::shared_ptr<ColorWheel>& wheel() const { return m_wheel; }
    const std::shared_ptr<BrightnessSlider>& slider() const { return m_slider; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& closeButton() const { return m_close; }
    /// The wheel's report: a handle moved to a colour.
    void colorPickerHandleDidChange(ColorWheel&, std::size_t handle, const gfx::Color&);

protected:
    explicit ColorChooser(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<ColorWheel> m_wheel;
    std::shared_ptr<BrightnessSlider> m_slider;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_close;
};

}
