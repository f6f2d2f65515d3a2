/*
 * Draws a blurred picture of whatever lies behind the view, then a tint over it. Each draw hides
 * the view and what is in front of it, renders the window into an image, crops that to the view's
 * area, blurs it and paints it back at the same place. A file-wide flag marks the capture, so
 * drawing must stay on one thread, and blur views met during it skip their own drawing.
 */
#include "app/ui/BlurEffectView.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orv {

namespace {

// A capture renders the window again from inside a render; blur views met during it draw nothing.
bool s_capturing = false;

gfx::Color tint(BlurEffectStyle style)
{
    switch (style) {
    case BlurEffectStyle::light: return gfx::Color::rgba(1, 1, 1, 0.3);
    case BlurEffectStyle::extraLight: return gfx::Color::rgba(0.97, 0.97, 0.97, 0.6);
    case BlurEffectStyle::dark: return gfx::Color::rgba(0.11, 0.11, 0.11, 0.73);
    case BlurEffectStyle::regular: return gfx::Color::rgba(0.85, 0.85, 0.85, 0.35);
    }
    // Reached only by a value outside the enum; the backdrop then stays untinted.
    return gfx::Color::clear();
}

// Averages each pixel with its neighbours up to radius away, along rows or columns. A running sum
// makes the cost per pixel independent of the radius. Positions past an end repeat the edge pixel:
// with radius 1, the values 0, 30, 60 become 10, 30, 50.
void boxPass(std::vector<std::uint8_t>& pixels, int width, int height, int radius, bool horizontal)
{
    int length = horizontal ? width : height;
    int lines = horizontal ? height : width;
    std::vector<std::uint8_t> line(static_cast<size_t>(length) * 4);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> std::uint8_t* {
            int px = horizontal ? i : l;
            int py = horizontal ? l : i;
            return &pixels[(static_cast<size_t>(py) * width + px) * 4];
        };
        // The sums read from this copy, because the loop below overwrites the pixels that later
        // positions still need.
        for (int i = 0; i < length; ++i)
            std::copy_n(at(i), 4, &line[static_cast<size_t>(i) * 4]);
        int sum[4] = { 0, 0, 0, 0 };
        int window = 2 * radius + 1;
        for (int k = -radius; k <= radius; ++k) {
            int i = std::clamp(k, 0, length - 1);
            for (int c = 0; c < 4; ++c)
                sum[c] += line[static_cast<size_t>(i) * 4 + c];
        }
        for (int i = 0; i < length; ++i) {
            std::uint8_t* out = at(i);
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>(sum[c] / window);
            // Slides the window from i to i + 1: the pixel at i - radius drops out and the one at
            // i + radius + 1 comes in, both held to the ends of the line.
            int leaving = std::clamp(i - radius, 0, length - 1);
            int entering = std::clamp(i + radius + 1, 0, length - 1);
            for (int c = 0; c < 4; ++c)
                sum[c] += line[static_cast<size_t>(entering) * 4 + c] - line[static_cast<size_t>(leaving) * 4 + c];
        }
    }
}

}

std::shared_ptr<BlurEffectView> BlurEffectView::create(BlurEffectStyle style, gfx::Rect frame)
{
    // The constructor is protected, so std::make_shared cannot reach it.
    auto view = std::shared_ptr<BlurEffectView>(new BlurEffectView(style, frame));
    view->setUserInteractionEnabled(false);
    return view;
}

BlurEffectView::BlurEffectView(BlurEffectStyle style, gfx::Rect frame)
    : View(frame)
    , m_style(style)
{
}

void BlurEffectView::setRadius(double points)
{
    ORV_ASSERT_MAIN_THREAD();
    // A negative radius counts as 0, which leaves the backdrop sharp but still tinted.
    m_radius = std::max(0.0, points);
    setNeedsDisplay();
}

gfx::Image BlurEffectView::blurred(const gfx::Image& image, double radiusPixels)
{
    int width = image.pixelWidth();
    int height = image.pixelHeight();
    // Three passes of a third of the radius together reach about the full radius: 24 pixels give
    // boxes of radius 8. Below 1.5 pixels this rounds to 0 and the image is returned unchanged.
    int radius = static_cast<int>(std::lround(radiusPixels / 3));
    if (width < 1 || height < 1 || radius < 1)
        return image;
    auto pixels = image.rgbaBytes();
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(pixels, width, height, radius, true);
        boxPass(pixels, width, height, radius, false);
    }
    return gfx::Image::fromRGBA(pixels.data(), width, height, width * 4, image.scale());
}

gfx::Image BlurEffectView::backdrop()
{
    ui::Window* window = this->window();
    if (!window)
        return {};
    // Hide this view and everything in front of it along the way up, render the window, then show them again.
    std::vector<ui::View*> hidden;
    // Records only views that were visible, so that the restoring loop does not reveal one that
    // was already hidden.
    auto hide = [&](ui::View& view) {
        if (!view.isHidden()) {
            view.setHidden(true);
            hidden.push_back(&view);
        }
    };
    hide(*this);
    std::shared_ptr<ui::View> child = shared_from_this();
    // At each level only siblings after the child are hidden, as later subviews are painted on
    // top: for A, B, C with the child B, only C goes. The ancestors stay visible, so their other
    // content is still captured.
    for (auto parent = superview(); parent; child = parent, parent = parent->superview()) {
        bool inFront = false;
        for (auto& sibling : parent->subviews()) {
            if (inFront)
                hide(*sibling);
            if (sibling == child)
                inFront = true;
        }
    }
    double scale = window->scale();
    gfx::ImageRenderer renderer(window->bounds().size, scale, gfx::ImageOpacity::opaque);
    s_capturing = true;
    auto image = renderer.image([&](gfx::GraphicsContext& context) {
        // The image is opaque and only the window's subviews are rendered into it, so the
        // background has to be filled in here, black if the window has none.
        context.setFillColor(window->backgroundColor().value_or(gfx::Color::black()));
        context.fillRect(window->bounds());
        for (auto& subview : window->subviews())
            subview->renderInContext(context, scale);
    });
    s_capturing = false;
    for (auto* view : hidden)
        view->setHidden(false);

    // The image is in pixels while the view's area is in window points, hence the scaling before
    // the crop to whole pixels.
    gfx::Rect area = convertRectTo(presentedBounds(), nullptr);
    gfx::Rect pixels(area.minX() * scale, area.minY() * scale, area.width() * scale, area.height() * scale);
    return image.cropped(pixels.integral());
}

void BlurEffectView::drawPresentation(gfx::GraphicsContext& context)
{
    // Leaves before the tint as well, so another blur view lying behind adds nothing at all to the
    // captured picture.
    if (s_capturing)
        return;
    gfx::Rect bounds = presentedBounds();
    context.saveState();
    context.clipToPath(gfx::BezierPath::roundedRect(bounds, cornerRadius()));
    if (auto behind = backdrop(); !behind.isNull()) {
        double scale = behind.scale() > 0 ? behind.scale() : 1;
        // The radius is kept in points and blurred() takes pixels: 12 points at scale 2 become 24.
        auto soft = blurred(behind, m_radius * (window() ? window()->scale() : scale));
        gfx::Rect area = convertRectTo(bounds, nullptr);
        // Repeats the crop's rounding to find where the image really starts: a left edge at 10.3
        // points and scale 2 is pixel 20.6, floored to 20, so it is drawn from 10.0. Using 10.3
        // would shift the backdrop against the window.
        gfx::Rect integral(std::floor(area.minX() * scale) / scale, std::floor(area.minY() * scale) / scale,
            soft.pixelWidth() / scale, soft.pixelHeight() / scale);
        // Back from window points into this view's space; the crop was made on whole pixels.
        gfx::Point topLeft = convertPointFrom(integral.origin, nullptr);
        context.drawImage(soft, { topLeft, integral.size });
    }
    context.setFillColor(tint(m_style));
    context.fillRect(bounds);
    context.restoreState();
}

}
