#include "platform/ui/ShapeView.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/GradientView.h"
#include "platform/ui/ReplicatorView.h"
#include "platform/ui/VideoLayerView.h"
#include "platform/ui/Window.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

TEST(ShapeViewTest, TrimmedPathKeepsTheRequestedShareOfLength)
{
    gfx::BezierPath line;
    line.moveTo({ 0, 0 });
    line.lineTo({ 100, 0 });
    line.lineTo({ 100, 100 });
    struct Case {
        double start, end, length;
        const char* why;
    };
    const Case cases[] = {
        { 0, 1, 200, "the whole path" },
        { 0, 0.25, 50, "the first quarter" },
        { 0.25, 0.75, 100, "across the corner" },
        { -0.1, 0.95, 190, "values outside 0 to 1 are clamped" },
        { 0.6, 0.4, 0, "an end before the start draws nothing" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(ui::ShapeView::length(ui::ShapeView::trimmed(line, c.start, c.end)), c.length, 1e-9);
    }
    auto circle = gfx::BezierPath::oval({ 0, 0, 100, 100 });
    EXPECT_NEAR(ui::ShapeView::length(circle), 100 * std::numbers::pi, 0.5);
}

TEST(ShapeViewTest, StrokeEndAnimatesAndDrawsFromPresentedValues)
{
    ui::AnimationEngine::shared().reset();
    auto window = ui::Window::create({ 100, 100 }, 1);
    window->setBackgroundColor(gfx::Color::white());
    auto shape = ui::ShapeView::create({ 0, 0, 100, 100 });
    gfx::BezierPath line;
    line.moveTo({ 0, 50 });
    line.lineTo({ 100, 50 });
    shape->setPath(line);
    shape->setFillColor(std::nullopt);
    shape->setStrokeColor(gfx::Color::black());
    shape->setLineWidth(10);
    shape->setStrokeEnd(0);
    window->addSubview(shape);
    EXPECT_FALSE(shape->isUserInteractionEnabled());

    auto draw = ui::BasicAnimation::create("strokeEnd");
    draw->from = 0.0;
    draw->to = 1.0;
    draw->setDuration(1);
    draw->setFillMode(ui::FillMode::forwards);
    draw->setRemovedOnCompletion(false);
    shape->addAnimation(draw, "draw");
    window->tick(0.5);
    auto image = window->render();
    EXPECT_EQ(image.pixelColor(25, 50), gfx::Color::black());
    EXPECT_EQ(image.pixelColor(75, 50), gfx::Color::white());
    window->tick(2);
    image = window->render();
    EXPECT_EQ(image.pixelColor(95, 50), gfx::Color::black()) << "held at the end by the fill mode";
    EXPECT_DOUBLE_EQ(shape->strokeEnd(), 0) << "the model is unchanged";
}

TEST(GradientViewTest, PaintsFromStartToEndColour)
{
    auto gradient = ui::GradientView::create({ 0, 0, 10, 100 });
    gradient->setColors({ gfx::Color::black(), gfx::Color::white() });
    auto image = gradient->renderImage(1);
    EXPECT_LT(image.pixelColor(5, 1).red(), 0.05);
    EXPECT_GT(image.pixelColor(5, 98).red(), 0.95);
    EXPECT_NEAR(image.pixelColor(5, 50).red(), 0.5, 0.03);
}

TEST(BlurViewTest, ShowsTheBlurredContentBehindIt)
{
    auto window = ui::Window::create({ 200, 100 }, 2);
    window->setBackgroundColor(gfx::Color::white());
    auto left = ui::View::create({ 0, 0, 100, 100 });
    left->setBackgroundColor(gfx::Color::black());
    window->addSubview(left);
    auto blur = ui::BlurView::create({ 0, 0, 200, 100 });
    window->addSubview(blur);
    auto above = ui::View::create({ 180, 0, 20, 20 });
    above->setBackgroundColor(gfx::Color::pureRed());
    window->addSubview(above);
    auto image = window->render();
    double far = image.pixelColor(20, 100).red();
    double edge = image.pixelColor(196, 100).red();
    EXPECT_LT(far, 0.5) << "dark behind the black half, lightened";
    EXPECT_GT(far, 0.2);
    EXPECT_GT(edge, 0.4) << "the edge between black and white is soft";
    EXPECT_LT(edge, 0.8);
    EXPECT_EQ(image.pixelColor(390, 10), gfx::Color::pureRed()) << "views in front are not part of the backdrop";
}

TEST(BlurViewTest, AnOpaqueViewInFrontLeavesNothingOfItselfInTheBlur)
{
    // The largest opaque view lies in front of the blur: the window leaves its own background out under it, but the
    // blur still sees the window's white there, whatever the window's pixels held before, frame after frame.
    auto window = ui::Window::create({ 200, 100 }, 2);
    window->setBackgroundColor(gfx::Color::white());
    auto blur = ui::BlurView::create({ 0, 0, 200, 100 });
    window->addSubview(blur);
    auto front = ui::View::create({ 100, 0, 100, 100 });
    front->setBackgroundColor(gfx::Color::pureRed());
    window->addSubview(front);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        auto image = window->render();
        auto beside = image.pixelColor(196, 100);
        EXPECT_GT(beside.green(), 0.99) << "white beside the view in front, not its colour nor black";
        EXPECT_GT(beside.blue(), 0.99);
        EXPECT_EQ(image.pixelColor(300, 100), gfx::Color::pureRed());
        window->setNeedsFrame();
    }
}

TEST(BlurViewTest, EachBoxPassIsTheMeanOfTheBoxAroundEveryPixel)
{
    // Noise of every byte value, on sizes that leave parts of a row past any run of sixteen, for a short box and one
    // past sixteen pixels wide.
    for (int radius : { 1, 4, 9 }) {
        SCOPED_TRACE(radius);
        const int width = 37, height = 23;
        std::vector<std::uint8_t> rgba(size_t(width) * height * 4);
        std::uint32_t seed = 7;
        for (auto& byte : rgba) {
            seed = seed * 1103515245u + 12345u;
            byte = std::uint8_t(seed >> 24);
        }
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        auto image = gfx::Image::fromRGBA(rgba.data(), width, height, width * 4);
        // Three passes across and down, each the truncated mean of the box, the edge pixels standing for those past
        // them.
        auto expected = image.rgbaBytes();
        auto pass = [&](bool across) {
            auto from = expected;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    for (int k = 0; k < 4; ++k) {
                        int sum = 0;
                        for (int d = -radius; d <= radius; ++d) {
                            int sx = across ? std::clamp(x + d, 0, width - 1) : x;
                            int sy = across ? y : std::clamp(y + d, 0, height - 1);
                            sum += from[(size_t(sy) * width + size_t(sx)) * 4 + size_t(k)];
                        }
                        expected[(size_t(y) * width + size_t(x)) * 4 + size_t(k)]
                            = std::uint8_t(sum / (2 * radius + 1));
                    }
        };
        for (int round = 0; round < 3; ++round) {
            pass(true);
            pass(false);
        }
        EXPECT_EQ(ui::BlurView::blurred(image, radius).rgbaBytes(), expected);
    }
}

namespace {

// A view that lays an image of the window's pixel size on its pixels as they are.
class PixelsView : public ui::View {
public:
    static std::shared_ptr<PixelsView> create(gfx::Rect frame, gfx::Image pixels)
    {
        return std::shared_ptr<PixelsView>(new PixelsView(frame, std::move(pixels)));
    }

protected:
    PixelsView(gfx::Rect frame, gfx::Image pixels)
        : ui::View(frame)
        , m_pixels(std::move(pixels))
    {
    }
    void drawPresentation(gfx::GraphicsContext& context) override { context.drawImageOnPixels(m_pixels, { 0, 0 }); }

private:
    gfx::Image m_pixels;
};

}

TEST(BlurViewTest, TheBackdropIsReducedByTheExactMeanOfEverySquare)
{
    // Noise behind a blur over the whole window, at scales whose squares are 4 to 18 pixels a side, the window's
    // size in points leaving squares cut by its right and bottom edges: the blur must show just what it shows over
    // the same noise with each square (cut or not) filled with its rounded mean.
    for (double scale : { 1.0, 1554.0 / 1180, 1.52, 1.75, 2.0, 3.0, 4.0, 4.5 }) {
        const int factor = int(std::lround(scale / 0.25));
        SCOPED_TRACE(testing::Message() << "scale " << scale << ", squares of " << factor);
        const gfx::Size size { 103, 61 };
        const int width = int(std::ceil(size.width * scale - 1e-9)),
                  height = int(std::ceil(size.height * scale - 1e-9));
        std::vector<std::uint8_t> noise(size_t(width) * size_t(height) * 4);
        std::uint32_t seed = 11;
        for (size_t i = 0; i < noise.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            noise[i] = i % 4 == 3 ? 255 : std::uint8_t(seed >> 24);
        }
        // The squares fall from the window's top left; the blur reads its whole pixels only.
        const int readWidth = int(std::floor(size.width * scale + 1e-6));
        const int readHeight = int(std::floor(size.height * scale + 1e-6));
        auto means = noise;
        for (int y0 = 0; y0 < readHeight; y0 += factor)
            for (int x0 = 0; x0 < readWidth; x0 += factor) {
                const int x1 = std::min(readWidth, x0 + factor), y1 = std::min(readHeight, y0 + factor);
                const int count = (x1 - x0) * (y1 - y0);
                for (int k = 0; k < 3; ++k) {
                    int sum = 0;
                    for (int y = y0; y < y1; ++y)
                        for (int x = x0; x < x1; ++x)
                            sum += noise[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(k)];
                    const auto mean = std::uint8_t((sum + count / 2) / count);
                    for (int y = y0; y < y1; ++y)
                        for (int x = x0; x < x1; ++x)
                            means[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(k)] = mean;
                }
            }
        auto blurredOver = [&](const std::vector<std::uint8_t>& rgba) {
            auto window = ui::Window::create(size, scale);
            window->setBackgroundColor(gfx::Color::white());
            window->addSubview(PixelsView::create(
                window->bounds(), gfx::Image::fromRGBA(rgba.data(), width, height, width * 4, scale)));
            window->addSubview(ui::BlurView::create(window->bounds(), ui::BlurStyle::dark));
            return window->render();
        };
        const auto shown = blurredOver(noise), expected = blurredOver(means);
        ASSERT_EQ(shown.pixelWidth(), expected.pixelWidth());
        ASSERT_EQ(shown.pixelHeight(), expected.pixelHeight());
        int differing = 0;
        for (int y = 0; y < shown.pixelHeight(); ++y)
            differing += std::memcmp(shown.pixelBytes() + std::ptrdiff_t(y) * shown.bytesPerRow(),
                             expected.pixelBytes() + std::ptrdiff_t(y) * expected.bytesPerRow(),
                             size_t(shown.pixelWidth()) * 4)
                != 0;
        EXPECT_EQ(differing, 0) << "rows that differ from the blur of the squares' means";
    }
}

TEST(BlurViewTest, ReadsOnlyWhatItsBlurReachesAndShowsWhatTheWholeWindowBlurredWouldShow)
{
    // A busy backdrop: stripes of colour, an oval and a corner square, with blurs in the middle, against each edge,
    // off the backdrop's pixel grid and over most of the window; at a scale whose 4 points are a whole number of
    // pixels and at scales where they are not (1554 pixels over 1180 points is a 1920 by 1080 screen's window).
    struct Case {
        gfx::Rect frame;
        ui::BlurStyle style;
    };
    const Case cases[] = { { { 120, 90, 150, 60 }, ui::BlurStyle::light }, { { 0, 0, 90, 40 }, ui::BlurStyle::dark },
        { { 310, 250, 90, 50 }, ui::BlurStyle::light }, { { 37.5, 101.25, 63, 47.5 }, ui::BlurStyle::dark },
        { { 10, 20, 380, 260 }, ui::BlurStyle::light } };
    // How far from the backdrop made before it was read from the window's own pixels (drawn at a quarter of a
    // point's scale, blurred, stretched back and tinted) each scale may be, in levels of 255: the largest part of
    // a pixel, and the mean over all parts.
    struct Scale {
        double scale;
        int worstFromBefore;
        double meanFromBefore;
    };
    for (auto [scale, worstFromBefore, meanFromBefore] :
        { Scale { 2, 2, 0.5 }, Scale { 1.52, 8, 1.5 }, Scale { 1.4, 8, 1.5 }, Scale { 1554.0 / 1180, 8, 1.5 } }) {
        for (auto [frame, style] : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", " << frame);
            auto backdrop = [scale] {
                auto window = ui::Window::create({ 400, 300 }, scale);
                window->setBackgroundColor(gfx::Color::white());
                for (int i = 0; i < 8; ++i) {
                    auto stripe = ui::View::create({ 50.0 * i, 0, 23, 300 });
                    stripe->setBackgroundColor(gfx::Color::rgba(0.12 * i, 1 - 0.1 * i, 0.5));
                    window->addSubview(stripe);
                }
                auto oval = ui::ShapeView::create({ 60, 40, 260, 200 });
                oval->setPath(gfx::BezierPath::oval({ 0, 0, 260, 200 }));
                oval->setFillColor(gfx::Color::pureBlue());
                window->addSubview(oval);
                auto corner = ui::View::create({ 360, 260, 40, 40 });
                corner->setBackgroundColor(gfx::Color::pureRed());
                window->addSubview(corner);
                return window;
            };
            auto window = backdrop();
            auto blur = ui::BlurView::create(frame, style);
            window->addSubview(blur);
            auto shown = window->render();

            // The view's pixels, less those its edges cut (clipped and filled with smoothing, as either way draws
            // them): the largest difference of a part, and the mean.
            struct Difference {
                int worst { 0 };
                double mean { 0 };
            };
            auto within = [&](const gfx::Image& expected) {
                Difference found;
                long total = 0, count = 0;
                for (int y = int(std::ceil(frame.minY() * scale)) + 1; y < int(std::floor(frame.maxY() * scale)) - 1;
                     ++y)
                    for (int x = int(std::ceil(frame.minX() * scale)) + 1;
                         x < int(std::floor(frame.maxX() * scale)) - 1; ++x)
                        for (int k = 0; k < 4; ++k) {
                            int d = std::abs(
                                int(shown.pixelBytes()[std::size_t(y) * shown.bytesPerRow() + std::size_t(x) * 4 + k])
                                - int(expected.pixelBytes()[std::size_t(y) * expected.bytesPerRow() + std::size_t(x) * 4
                                    + k]));
                            found.worst = std::max(found.worst, d);
                            total += d;
                            ++count;
                        }
                found.mean = count ? double(total) / double(count) : 0;
                return found;
            };

            // The same style of blur over the whole window, clipped to the view's frame.
            auto wholeWindow = backdrop();
            wholeWindow->addSubview(ui::BlurView::create(wholeWindow->bounds(), style));
            auto wholeBlurred = wholeWindow->render();
            // Laid pixel for pixel: the window's image reaches the next whole pixel past its edge.
            const gfx::Rect pixels { 0, 0, shown.pixelWidth() / scale, shown.pixelHeight() / scale };
            gfx::ImageRenderer renderer(pixels.size, scale, gfx::ImageOpacity::opaque);
            auto framed = renderer.image([&](gfx::GraphicsContext& context) {
                context.drawImage(shown, pixels);
                context.clipToRect(frame);
                context.drawImage(wholeBlurred, pixels);
            });
            EXPECT_EQ(within(framed).worst, 0)
                << "the largest difference of a pixel's part from the whole window's blur";

            // At a scale of whole squares, within two levels (under one per cent): the reduction (a mean of whole
            // pixels against the drawing's own filter) and the stretch (8-bit weights against 7-bit ones) each round
            // differently by at most a level. Elsewhere the squares are the nearest whole number of pixels to
            // 4 points (3.8 to 4.3 of them here), their radius held in points: within eight levels (3 per cent),
            // a level and a half on average.
            auto behind = window->renderBackdrop(*blur, 0.25, window->bounds());
            auto soft = ui::BlurView::blurred(behind, int(std::lround(blur->radius() * 0.25 / 2)));
            auto before = renderer.image([&](gfx::GraphicsContext& context) {
                context.drawImage(shown, pixels);
                context.clipToRect(frame);
                context.drawImage(soft, window->bounds());
                context.setFillColor(style == ui::BlurStyle::light ? gfx::Color::white().withAlpha(0.35)
                                                                   : gfx::Color::black().withAlpha(0.45));
                context.fillRect(frame);
            });
            auto fromBefore = within(before);
            EXPECT_LE(fromBefore.worst, worstFromBefore)
                << "the largest difference of a part from the earlier backdrop";
            EXPECT_LE(fromBefore.mean, meanFromBefore) << "the mean difference of a part from the earlier backdrop";
        }
    }
}

namespace {

// A view that notes the scale, in pixels a point, of every drawing of it.
class ScaleNotingView : public ui::View {
public:
    static std::shared_ptr<ScaleNotingView> create(gfx::Rect frame)
    {
        return std::shared_ptr<ScaleNotingView>(new ScaleNotingView(frame));
    }
    std::vector<double> scales;

protected:
    explicit ScaleNotingView(gfx::Rect frame)
        : ui::View(frame)
    {
    }
    void drawPresentation(gfx::GraphicsContext& context) override
    {
        scales.push_back(context.baseScale() * context.ctm().a);
        context.setFillColor(gfx::Color::pureBlue());
        context.fillRect({ 10, 10, bounds().width() - 20, bounds().height() - 20 });
    }
};

}

TEST(BlurViewTest, AtAScaleWhose4PointsAreNoWholeNumberOfPixelsWhatLiesBehindIsNotDrawnAgainSmaller)
{
    // A square blur reads the window's own pixels, so what lies behind it is drawn once a frame; a rounded one draws
    // it again, at the window's scale, not at a quarter of a point's. At a whole window too, whose edges fall
    // between pixels (1554 pixels over 1180 points, 1080 over 820, as on a 1920 by 1080 screen).
    struct Case {
        double scale;
        gfx::Size window;
        gfx::Rect frame;
        double cornerRadius;
        size_t draws;
        const char* why;
    };
    const Case cases[] = {
        { 1.52, { 400, 300 }, { 40, 30, 250, 200 }, 0, 1, "square, 6.08 pixels to 4 points" },
        { 1.4, { 400, 300 }, { 37.5, 101.25, 63, 47.5 }, 0, 1, "square, off the pixels, 5.6 pixels to 4 points" },
        { 1554.0 / 1180, { 1180, 820 }, { 0, 0, 1180, 820 }, 0, 1, "square over the whole window" },
        { 1.52, { 400, 300 }, { 40, 30, 250, 200 }, 12, 2, "rounded" },
        { 1554.0 / 1180, { 1180, 820 }, { 300, 200, 580, 420 }, 16, 2, "rounded, in a 1554 by 1080 window" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto window = ui::Window::create(c.window, c.scale);
        window->setBackgroundColor(gfx::Color::white());
        auto behind = ScaleNotingView::create(window->bounds());
        window->addSubview(behind);
        auto blur = ui::BlurView::create(c.frame, ui::BlurStyle::dark);
        blur->setCornerRadius(c.cornerRadius);
        window->addSubview(blur);
        auto shown = window->render();
        ASSERT_EQ(behind->scales.size(), c.draws);
        for (double scale : behind->scales)
            EXPECT_DOUBLE_EQ(scale, c.scale);
        // And the blur shows what lies behind: the blue square, darkened, well inside it.
        auto middle = shown.pixelColor(int(c.frame.midX() * c.scale), int(c.frame.midY() * c.scale));
        EXPECT_GT(middle.blue(), 0.3);
        EXPECT_LT(middle.red(), 0.05);
    }
}

TEST(BlurViewTest, ADimIsWrittenAsTheGraphicsContextFillsItOverEveryLevel)
{
    // Every alpha a colour's level can have, and some between them, for colours of every part's extremes and
    // between: the dim the blur writes must be the context's own fill over an opaque pixel of each level.
    std::vector<gfx::Color> colours;
    for (int alpha = 0; alpha <= 255; ++alpha) {
        for (unsigned rgb : { 0x000000u, 0xffffffu, 0x2a7fd3u, 0x80ff01u })
            colours.push_back(gfx::Color::fromHex(rgb, alpha / 255.0));
    }
    for (double alpha : { 0.7, 0.4, 0.35, 0.45, 0.001, 0.999, 1.5 })
        colours.push_back(gfx::Color::black().withAlpha(alpha));
    colours.push_back(gfx::Color::rgba(1.2, -0.1, 0.5, 0.6));
    for (const gfx::Color& colour : colours) {
        gfx::Image ramp
            = gfx::ImageRenderer({ 256, 1 }, 1, gfx::ImageOpacity::opaque).image([&](gfx::GraphicsContext& c) {
                  // Opaque grey of each level, from black on the left.
                  c.paintPixels({ 0, 0, 256, 1 }, 256, 1, [](const gfx::PixelArea& area) {
                      for (int x = 0; x < area.width; ++x) {
                          std::uint8_t* pixel = area.pixels + std::ptrdiff_t(x) * 4;
                          std::fill_n(pixel, 3, std::uint8_t(area.x + x));
                          pixel[3] = 255;
                      }
                      return true;
                  });
                  c.setFillColor(colour);
                  c.fillRect({ 0, 0, 256, 1 });
              });
        ASSERT_EQ(ramp.pixelWidth(), 256);
        const std::uint8_t* filled = ramp.pixelBytes();
        ASSERT_NE(filled, nullptr);
        int wrong = 0;
        for (int level = 0; level < 256; ++level) {
            for (int part = 0; part < 3; ++part) {
                if (ui::BlurView::dimmedLevel(colour, part, std::uint8_t(level)) != filled[level * 4 + part]
                    && wrong++ == 0)
                    ADD_FAILURE() << "colour " << colour.red() << " " << colour.green() << " " << colour.blue()
                                  << " alpha " << colour.alpha() << ", level " << level << ", part " << part
                                  << ": the context fills " << int(filled[level * 4 + part]) << ", the dim writes "
                                  << int(ui::BlurView::dimmedLevel(colour, part, std::uint8_t(level)));
            }
        }
    }
}

TEST(MaskViewTest, OnlyTheMaskedPartShows)
{
    auto view = ui::View::create({ 0, 0, 100, 100 });
    view->setBackgroundColor(gfx::Color::pureBlue());
    auto mask = ui::ShapeView::create({ 0, 0, 100, 100 });
    mask->setPath(gfx::BezierPath::oval({ 0, 0, 100, 100 }));
    view->setMaskView(mask);
    auto image = view->renderImage(1);
    EXPECT_EQ(image.pixelColor(50, 50), gfx::Color::pureBlue());
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0) << "outside the oval";
}

TEST(ShadowTest, ShadowPathCastsOnlyItsShadow)
{
    auto window = ui::Window::create({ 200, 200 }, 2);
    window->setBackgroundColor(gfx::Color::white());
    auto card = ui::View::create({ 50, 50, 100, 100 });
    ui::ViewShadow shadow;
    shadow.opacity = 1;
    shadow.radius = 0;
    shadow.offset = { 20, 20 };
    shadow.path = gfx::BezierPath::rect({ 0, 0, 100, 100 });
    card->setShadow(shadow);
    window->addSubview(card);
    auto image = window->render();
    EXPECT_EQ(image.pixelColor(2 * 160, 2 * 160), gfx::Color::black()) << "the shadow shows outside the card";
    EXPECT_EQ(image.pixelColor(2 * 60, 2 * 60), gfx::Color::white()) << "the path itself is not drawn";
}

TEST(ReplicatorViewTest, DrawsSteppedCopiesOfItsSubviews)
{
    auto strip = ui::ReplicatorView::create({ 0, 0, 100, 10 });
    auto tile = ui::View::create({ 0, 0, 10, 10 });
    tile->setBackgroundColor(gfx::Color::black());
    strip->addSubview(tile);
    strip->setInstanceCount(3);
    strip->setInstanceTransform(gfx::AffineTransform::translation(30, 0));
    auto image = strip->renderImage(1);
    for (int x : { 5, 35, 65 })
        EXPECT_EQ(image.pixelColor(x, 5), gfx::Color::black()) << x;
    for (int x : { 20, 50, 95 })
        EXPECT_EQ(image.pixelColor(x, 5).alpha(), 0) << x;
}

namespace {

// A camera's picture at any size: light rising across and down, stripes a few points wide and a grain of noise,
// the same at every size but for how finely it is sampled; each seed's lighter or darker than the last.
bool paintPicture(const gfx::PixelArea& part, int width, int height, std::uint32_t seed)
{
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
            const double u = (part.x + x + 0.5) / width, v = (part.y + y + 0.5) / height;
            std::uint32_t grain = std::uint32_t(part.x + x) * 73856093u ^ std::uint32_t(part.y + y) * 19349663u ^ seed;
            grain = grain * 1103515245u + 12345u;
            const int noise = int(grain >> 27) - 16;
            const int stripe = std::sin(u * 60 + seed) > 0 ? 40 : 0;
            std::uint8_t* pixel = part.pixels + std::ptrdiff_t(y) * part.bytesPerRow + std::ptrdiff_t(x) * 4;
            pixel[0] = std::uint8_t(std::clamp(int(200 * u) + stripe + noise, 0, 255));
            pixel[1] = std::uint8_t(std::clamp(int(180 * v) + 30 * int(seed % 3) + noise, 0, 255));
            pixel[2] = std::uint8_t(std::clamp(int(255 * (1 - u)) - stripe + noise, 0, 255));
            pixel[3] = 255;
        }
    return true;
}

}

TEST(BlurViewTest, AnAlertOverALivePictureLooksAsTheBlurOfTheWindowsOwnPixels)
{
    // An alert's blur over the whole window, a dim over it, with a live picture behind and views over the picture:
    // its backdrop is drawn at the blur's own scale, the picture painted at that size, and kept while the alert is
    // up, each new picture drawn into it at that size alone. It must look as the blur of the same scene with the
    // picture as still pixels, reduced from the window's own pixels: within 8 levels (3 per cent) in any part and a
    // level on average, in the first frame and in those drawn over the kept backdrop (5 and 0.6 measured).
    for (double scale : { 2.0, 1.5, 1.0 }) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        const gfx::Size size { 320, 240 };
        const gfx::Rect pictureFrame { 24, 12, 264, 198 };
        const int pictureWidth = int(std::lround(pictureFrame.width() * scale));
        const int pictureHeight = int(std::lround(pictureFrame.height() * scale));
        struct Scene {
            std::shared_ptr<ui::Window> window;
            std::shared_ptr<ui::VideoLayerView> video;
            std::shared_ptr<ui::View> still;
        };
        auto scene = [&](bool live) {
            Scene made;
            made.window = ui::Window::create(size, scale);
            made.window->setBackgroundColor(gfx::Color::fromHex(0x202020));
            if (live) {
                made.video = ui::VideoLayerView::create(pictureFrame);
                made.window->addSubview(made.video);
            }
            for (auto [frame, colour] : { std::pair { gfx::Rect { 40, 30, 60, 40 }, gfx::Color::white() },
                     std::pair { gfx::Rect { 200, 150, 50, 30 }, gfx::Color::black() } }) {
                auto view = ui::View::create(frame);
                view->setBackgroundColor(colour);
                made.window->addSubview(view);
            }
            made.window->addSubview(ui::BlurView::create(made.window->bounds(), ui::BlurStyle::dark));
            auto dim = ui::View::create(made.window->bounds());
            dim->setBackgroundColor(gfx::Color::black().withAlpha(0.3));
            made.window->addSubview(dim);
            return made;
        };
        Scene live = scene(true);
        for (std::uint32_t seed : { 1u, 2u, 3u }) {
            SCOPED_TRACE(testing::Message() << "picture " << seed);
            std::vector<std::pair<int, int>> asked;
            live.video->setPicture(
                [&asked, seed](const gfx::PixelArea& part, int width, int height) {
                    asked.push_back({ width, height });
                    return paintPicture(part, width, height, seed);
                },
                pictureWidth, pictureHeight);
            const gfx::Image shown = live.window->render();
            // The still scene, drawn whole each time.
            std::vector<std::uint8_t> pixels(size_t(pictureWidth) * size_t(pictureHeight) * 4);
            paintPicture({ pixels.data(), pictureWidth * 4, 0, 0, pictureWidth, pictureHeight }, pictureWidth,
                pictureHeight, seed);
            Scene still = scene(false);
            auto picture = PixelsView::create(pictureFrame,
                gfx::Image::overPixels(pixels.data(), pictureWidth, pictureHeight, pictureWidth * 4, scale));
            still.window->insertSubview(picture, 0);
            const gfx::Image expected = still.window->render();
            ASSERT_EQ(shown.pixelWidth(), expected.pixelWidth());
            ASSERT_EQ(shown.pixelHeight(), expected.pixelHeight());
            int worst = 0;
            long total = 0, count = 0;
            for (int y = 0; y < shown.pixelHeight(); ++y)
                for (int x = 0; x < shown.pixelWidth() * 4; ++x) {
                    const int d = std::abs(int(shown.pixelBytes()[std::ptrdiff_t(y) * shown.bytesPerRow() + x])
                        - int(expected.pixelBytes()[std::ptrdiff_t(y) * expected.bytesPerRow() + x]));
                    worst = std::max(worst, d);
                    total += d;
                    ++count;
                }
            EXPECT_LE(worst, 8) << "the largest difference of a part";
            EXPECT_LE(double(total) / double(count), 1.0) << "the mean difference of a part";
            // The first frame draws the picture at its size in the window; the later ones only at the blur's.
            ASSERT_FALSE(asked.empty());
            for (auto [width, height] : asked) {
                if (seed == 1)
                    continue;
                EXPECT_LT(width, pictureWidth / 2);
                EXPECT_LT(height, pictureHeight / 2);
            }
        }
    }
}
