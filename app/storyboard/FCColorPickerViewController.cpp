// FCColorPickerViewController: the layout in code, the colour refresh, the markers and the touches.

#include "app/storyboard/FCColorPickerViewController.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/core/DeviceProfile.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Touch.h"

#include <cmath>
#include <vector>

namespace orv {

namespace {

// Runs a colour picker in which one stored colour drives the markers, the gradient and the swatch.
// The root view passes touches in its own coordinates to dispatchTouchEvent, which turns a
// position into hue and saturation or into brightness, builds a colour and hands it to setColor.
// That call reads the numbers back and places the markers from the current frames, so layout has
// to come before marker placement. Saving leaves the screen and then passes the colour to the
// closure.
constexpr double barHeight = 37;

// A point on the minimum edges is inside, on the maximum edges outside.
bool containsPoint(const gfx::Rect& rect, gfx::Point p)
{
    // Half-open edges keep a touch's hue below 1, and an empty rectangle contains no point, which
    // protects the divisions in the movement methods.
    return p.x >= rect.minX() && p.x < rect.maxX() && p.y >= rect.minY() && p.y < rect.maxY();
}

struct HSB {
    double hue { 0 }, saturation { 0 }, brightness { 0 };
    bool valid { false };
};

// The result stays invalid, with zeros, when there is no colour; otherwise valid tells whether the
// conversion worked, and callers check it before using the numbers.
HSB hsbOf(const std::optional<gfx::Color>& color)
{
    HSB result;
    if (color)
        result.valid = color->getHSBA(&result.hue, &result.saturation, &result.brightness, nullptr);
    return result;
}

/// Hands "SAVE" to the picker while it lives.
class SaveForwarder : public BottomBarProtocol {
public:
    explicit SaveForwarder(std::weak_ptr<FCColorPickerViewController> picker)
        : m_picker(std::move(picker))
    {
    }
    void doneWasTouched() override
    {
        // The locked pointer keeps the picker alive through the whole call, which leaves the
        // screen before it reads the colour and closure.
        if (auto picker = m_picker.lock())
            picker->doneWasTouched();
    }

private:
    std::weak_ptr<FCColorPickerViewController> m_picker;
};

}

/// The picker's root view: hands its touches to the picker and lays the working views out with its size.
class ColorPickerRootView : public ui::View {
public:
    static std::shared_ptr<ColorPickerRootView> create(
        gfx::Rect frame, std::weak_ptr<FCColorPickerViewController> owner)
    {
        auto view = std::shared_ptr<ColorPickerRootView>(new ColorPickerRootView(frame));
        view->m_owner = std::move(owner);
        return view;
    }
    void touchesBegan(const std::vector<ui::Touch>& touches) override { dispatch(touches); }
    void touchesMoved(const std::vector<ui::Touch>& touches) override { dispatch(touches); }

protected:
    explicit ColorPickerRootView(gfx::Rect frame)
        : View(frame)
    {
    }
    void layoutSubviews() override
    {
        if (auto owner = m_owner.lock()) {
            // Frames first, then markers, since marker centres are computed from the frames.
            // Before viewDidLoad has made the views, all three calls return early.
            owner->layoutWorkingViews(bounds().size);
            owner->updateBrightnessPosition();
            owner->updateCrosshairPosition();
        }
    }

private:
    void dispatch(const std::vector<ui::Touch>& touches)
    {
        // Locked once, so the picker outlives the loop. Touches are handled in turn, and with
        // several in the same area the last one decides.
        auto owner = m_owner.lock();
        for (const ui::Touch& touch : touches)
            if (owner)
                owner->dispatchTouchEvent(touch.location(this));
    }
    // Weak, so the view given to the picker in loadView does not keep that picker alive.
    std::weak_ptr<FCColorPickerViewController> m_owner;
};

std::shared_ptr<FCColorPickerViewController> FCColorPickerViewController::create(
    gfx::Color startColor, std::function<void(const gfx::Color&)> closure)
{
    auto picker = std::shared_ptr<FCColorPickerViewController>(new FCColorPickerViewController());
    picker->m_colorClosure = std::move(closure);
    picker->m_initialColor = startColor;
    return picker;
}

// Samples hue across and saturation downwards at pixel centres, with full saturation towards the
// top. In a picture 4 pixels wide, the first column has hue 0.5 / 4 = 0.125. This mapping must
// stay in step with updateHueSatWithMovement, or a touch would pick another colour than the one
// shown.
gfx::Image FCColorPickerViewController::hueSaturationImage(gfx::Size size, double scale)
{
    int w = int(std::lround(size.width * scale));
    int h = int(std::lround(size.height * scale));
    // A size that rounds to no pixels gives an empty image, which also avoids indexing an empty
    // buffer.
    if (w <= 0 || h <= 0)
        return {};
    std::vector<std::uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            gfx::Color color = gfx::Color::hsba((x + 0.5) / w, 1 - (y + 0.5) / h, 1);
            std::uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = std::uint8_t(std::lround(color.red() * 255));
            p[1] = std::uint8_t(std::lround(color.green() * 255));
            p[2] = std::uint8_t(std::lround(color.blue() * 255));
            p[3] = 255;
        }
    }
    return gfx::Image::fromRGBA(rgba.data(), w, h, w * 4, scale);
}

void FCColorPickerViewController::loadView()
{
    auto self = std::static_pointer_cast<FCColorPickerViewController>(shared_from_this());
    gfx::Size screen = ui::Application::shared().screenSize();
    setView(ColorPickerRootView::create({ 0, 0, screen.width, screen.height }, self));
}

void FCColorPickerViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    ui::View& root = *view();
    m_hueSatImage = ui::ImageView::create();
    m_gradientView = FCBrightDarkGradView::create({});
    m_swatch = FCColorSwatchView::create({});
    m_crossHairs = ui::View::create({ 0, 0, 38, 38 });
    m_brightnessBar = ui::View::create({ 0, 0, 18, 40 });
    for (auto view : std::vector<std::shared_ptr<ui::View>> {
             m_hueSatImage, m_gradientView, m_swatch, m_crossHairs, m_brightnessBar }) {
        // The working views ignore touches, so these reach the root view, which does the
        // dispatching.
        view->setUserInteractionEnabled(false);
        root.addSubview(view);
    }
    // Gives the views their frames before setColor places the markers by them.
    layoutWorkingViews(root.bounds().size);

    setColor(m_initialColor);
    // The markers must lie above the picture and the gradient they point at.
    root.bringSubviewToFront(m_crossHairs);
    root.bringSubviewToFront(m_brightnessBar);
    m_viewIsLoaded = true;
    // Half of the 38-point side, which makes a circle; the brightness marker's 9 is half its
    // 18-point width, for round ends.
    m_crossHairs->setCornerRadius(19);
    m_crossHairs->setBorderColor(colorPickerEdgeColor());
    m_crossHairs->setBorderWidth(2);
    m_crossHairs->setShadow({ gfx::Color::black(), 0.5, 1, { 0, 0 }, std::nullopt });
    m_brightnessBar->setCornerRadius(9);
    m_brightnessBar->setBorderColor(colorPickerEdgeColor());
    m_brightnessBar->setBorderWidth(2);

    // The title bar with its close button, and the "SAVE" bar at the bottom of the usable area. The bar keeps its
    // delegate alive, so it is handed a forwarder that holds the picker weakly.
    m_topMenu = TopMenuBar::create("PICK COLOR");
    m_topMenu->delegate = self<FCColorPickerViewController>();
    root.addSubview(m_topMenu);
    m_bottomMenu = BottomMenu::create("SAVE");
    m_bottomMenu->bottomBarProtocol = std::make_shared<SaveForwarder>(self<FCColorPickerViewController>());
    root.addSubview(m_bottomMenu);
    setY(*m_bottomMenu, deviceUsefulHeight() - orv::height(*m_bottomMenu));
    m_bottomMenu->setBackgroundColor(darkerGrayBack());
    if (everythingHolder())
        everythingHolder()->setHidden(true);
}

// Places everything again from the stored colour, as the frames may have changed since loading.
void FCColorPickerViewController::viewWillAppear(bool)
{
    updateBrightnessPosition();
    updateGradientColor();
    updateCrosshairPosition();
    if (m_swatch)
        m_swatch->setColor(m_color);
}

// The picture on the left, the brightness bar under it and the swatch at the right, between the two bars.
void FCColorPickerViewController::layoutWorkingViews(gfx::Size size)
{
    // The working views are created together, so this one stands for all of them; the root view
    // can ask for layout before they exist.
    if (!m_hueSatImage)
        return;
    // Leaves 15 points inside each bar. For 800 by 400, top is 52 and bottom 348; the picture is
    // 630 by 251 and ends at y 303, the gradient runs from 318 to 348, and the swatch starts at x
    // 670, 20 points right of the picture.
    double top = barHeight + 15;
    double bottom = size.height - barHeight - 15;
    double pictureWidth = std::max(0.0, size.width - 170);
    double pictureHeight = std::max(0.0, bottom - 30 - 15 - top);
    gfx::Rect picture { 20, top, pictureWidth, pictureHeight };
    // The picture is computed pixel by pixel, so it is rebuilt only when its frame changes or it
    // has no image yet.
    if (m_hueSatImage->frame() != picture || m_hueSatImage->image().isNull()) {
        m_hueSatImage->setFrame(picture);
        m_hueSatImage->setImage(hueSaturationImage(picture.size, pf::currentDeviceProfile().scale));
    }
    m_gradientView->setFrame({ 20, bottom - 30, pictureWidth, 30 });
    m_swatch->setFrame({ size.width - 130, top, 110, 110 });
}

void FCColorPickerViewController::setColor(std::optional<gfx::Color> color)
{
    m_color = color;
    // Before the views exist only the colour is stored.
    if (!m_swatch)
        return;
    m_swatch->setColor(m_color);
    HSB hsb = hsbOf(m_color);
    // Without a readable colour, hue and saturation fall to 0 while brightness keeps its last
    // value. Both must be set before the updates below, which read them.
    m_currentHue = hsb.valid ? hsb.hue : 0;
    m_currentSaturation = hsb.valid ? hsb.saturation : 0;
    updateGradientColor();
    updateBrightnessPosition();
    updateCrosshairPosition();
}

void FCColorPickerViewController::updateGradientColor()
{
    if (!m_gradientView)
        return;
    // The gradient and crosshair show the hue at full brightness; only the brightness marker
    // carries the actual colour.
    gfx::Color pure = gfx::Color::hsba(m_currentHue, m_currentSaturation, 1, 1);
    m_brightnessBar->setBackgroundColor(m_color);
    m_crossHairs->setBackgroundColor(pure);
    m_gradientView->setColor(pure);
}

void FCColorPickerViewController::updateBrightnessPosition()
{
    if (!m_gradientView)
        return;
    HSB hsb = hsbOf(m_color);
    if (hsb.valid)
        m_currentBrightness = hsb.brightness;
    gfx::Rect g = m_gradientView->frame();
    // Brightness falls from left to right, as the gradient does: at 0.25, with a gradient 200 wide
    // from x 20, the centre is at 0.75 * 200 + 20 = 170.
    m_brightnessBar->setCenter({ (1 - m_currentBrightness) * g.width() + g.minX(), g.midY() });
}

void FCColorPickerViewController::updateCrosshairPosition()
{
    if (!m_hueSatImage)
        return;
    gfx::Rect p = m_hueSatImage->frame();
    // Saturation is flipped because y grows downwards. For a 630 by 251 picture at (20, 52), hue
    // 0.5 and saturation 0.25 give (335, 240.25).
    m_crossHairs->setCenter({ m_currentHue * p.width() + p.minX(), (1 - m_currentSaturation) * p.height() + p.minY() });
    updateGradientColor();
}

void FCColorPickerViewController::updateHueSatWithMovement(gfx::Point point)
{
    gfx::Rect p = m_hueSatImage->frame();
    // The inverse of updateCrosshairPosition. The point must lie inside a picture with some area,
    // which dispatchTouchEvent checks; brightness is carried over unchanged.
    m_currentHue = (point.x - p.minX()) / p.width();
    m_currentSaturation = 1 - (point.y - p.minY()) / p.height();
    gfx::Color picked = gfx::Color::hsba(m_currentHue, m_currentSaturation, m_currentBrightness, 1);
    m_crossHairs->setBackgroundColor(gfx::Color::hsba(m_currentHue, m_currentSaturation, 1, 1));
    updateGradientColor();
    // Reads hue and saturation back from the new colour and places the crosshair again, so the
    // marker ends where the stored colour puts it.
    setColor(picked);
    m_swatch->setColor(m_color);
    m_brightnessBar->setBackgroundColor(m_color);
}

void FCColorPickerViewController::updateBrightnessWithMovement(gfx::Point point)
{
    gfx::Rect g = m_gradientView->frame();
    // The inverse of updateBrightnessPosition: x 177.5 on a gradient 630 wide from x 20 gives 1 -
    // 157.5 / 630 = 0.75. Hue and saturation stay as they were.
    m_currentBrightness = 1 - (point.x - g.minX()) / g.width();
    setColor(gfx::Color::hsba(m_currentHue, m_currentSaturation, m_currentBrightness, 1));
    m_brightnessBar->setBackgroundColor(m_color);
    m_swatch->setColor(m_color);
}

void FCColorPickerViewController::dispatchTouchEvent(gfx::Point point)
{
    if (!m_hueSatImage)
        return;
    if (containsPoint(m_hueSatImage->frame(), point)) {
        m_crossHairs->setCenter(point);
        updateHueSatWithMovement(point);
    } else if (containsPoint(m_gradientView->frame(), point)) {
        m_brightnessBar->setCenter({ point.x, m_gradientView->frame().midY() });
        updateBrightnessWithMovement(point);
    }
}

void FCColorPickerViewController::doneWasTouched()
{
    backWasTouched();
    // Nothing is reported when no colour is set.
    if (m_colorClosure && m_color)
        m_colorClosure(*m_color);
}

}
