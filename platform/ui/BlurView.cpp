#include "platform/ui/BlurView.h"

#include "platform/ui/Window.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ui {

namespace {

constexpr double backdropScale = 0.25;

// One pass of a running-sum box blur along rows (or columns, with the strides swapped).
void boxPass(std::vector<std::uint8_t>& pixels, int length, int lines, int step, int lineStride, int radius)
{
    std::vector<std::uint8_t> line(size_t(length) * 4);
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* base = pixels.data() + size_t(l) * size_t(lineStride);
        for (int i = 0; i < length; ++i)
            std::copy_n(base + size_t(i) * size_t(step), 4, line.data() + size_t(i) * 4);
        for (int channel = 0; channel < 4; ++channel) {
            int sum = 0;
            auto at = [&](int i) { return int(line[size_t(std::clamp(i, 0, length - 1)) * 4 + size_t(channel)]); };
            for (int i = -radius; i <= radius; ++i)
                sum += at(i);
            for (int i = 0; i < length; ++i) {
                base[size_t(i) * size_t(step) + size_t(channel)] = std::uint8_t(sum / (2 * radius + 1));
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    }
}

}

std::shared_ptr<BlurView> BlurView::create(gfx::Rect frame, BlurStyle style)
{
    return std::shared_ptr<BlurView>(new BlurView(frame, style));
}

BlurView::BlurView(gfx::Rect frame, BlurStyle style)
    : View(frame)
    , m_style(style)
{
    setUserInteractionEnabled(false);
}

void BlurView::setRadius(double radius)
{
    m_radius = std::max(0.0, radius);
    setNeedsDisplay();
}

gfx::Image BlurView::blurred(const gfx::Image& image, int radius)
{
    if (image.isNull() || radius < 1)
        return image;
    int w = image.pixelWidth(), h = image.pixelHeight();
    auto pixels = image.rgbaBytes();
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(pixels, w, h, 4, w * 4, radius);
        boxPass(pixels, h, w, w * 4, 4, radius);
    }
    return gfx::Image::fromRGBA(pixels.data(), w, h, w * 4, image.scale());
}

double BlurView::backdropReach() const
{
    // Three box passes of the radius over the reduced backdrop, plus a reduced pixel and its smoothing either side.
    double pixel = 1 / backdropScale;
    return 3 * std::lround(m_radius * backdropScale / 2) * pixel + 2 * pixel;
}

void BlurView::drawPresentation(gfx::GraphicsContext& context)
{
    Window* window = this->window();
    gfx::Rect b = presentedBounds();
    auto shape = cornerRadius() > 0 ? gfx::BezierPath::roundedRect(b, cornerRadius()) : gfx::BezierPath::rect(b);
    if (window && !window->isRenderingBackdrop()) {
        gfx::Rect inWindow = convertRectTo(b, nullptr);
        // Only the part of the window the blur reads: the view's area and the blur's reach around it, out to whole
        // pixels of the reduced backdrop so that they fall where the whole window's would. Past the reach the box
        // passes change nothing the view shows.
        double pixel = 1 / backdropScale, reach = backdropReach();
        auto out = [&](double v, bool up) { return (up ? std::ceil(v / pixel) : std::floor(v / pixel)) * pixel; };
        double x0 = std::max(0.0, out(inWindow.minX() - reach, false));
        double y0 = std::max(0.0, out(inWindow.minY() - reach, false));
        double x1 = std::min(window->bounds().width(), out(inWindow.maxX() + reach, true));
        double y1 = std::min(window->bounds().height(), out(inWindow.maxY() + reach, true));
        if (x1 > x0 && y1 > y0) {
            gfx::Rect area { x0, y0, x1 - x0, y1 - y0 };
            gfx::Image behind = window->renderBackdrop(*this, backdropScale, area);
            gfx::Image soft = blurred(behind, int(std::lround(m_radius * backdropScale / 2)));
            context.saveState();
            context.clipToPath(shape);
            context.drawImage(soft,
                { b.minX() - inWindow.minX() + x0, b.minY() - inWindow.minY() + y0, area.width(), area.height() });
            context.restoreState();
        }
    }
    context.setFillColor(
        m_style == BlurStyle::light ? gfx::Color::white().withAlpha(0.35) : gfx::Color::black().withAlpha(0.45));
    context.fillPath(shape);
}

}
