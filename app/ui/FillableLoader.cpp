/*
 * Shows an overlay whose shape fills with liquid, drawn from state that a display link advances
 * frame by frame. `initialSetup` must come first because it makes the band that `add` measures and
 * centres the shape in. `showLoader` then starts the link, and each `step` stores the time, moves
 * the level, tilts the liquid, lets the subclass restart its wave and asks for a redraw. The band
 * does no timing of its own: when it draws, it reads the position, angle and surface from its
 * owner. Every animation starts from the stored time, so they share one clock.
 */
#include "app/ui/FillableLoader.h"

#include "app/ui/ViewHelpers.h"
#include "platform/core/Console.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Window.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace orv {

namespace {

constexpr double swingSeconds = 12;
constexpr double waveSeconds = 2;
constexpr double progressSeconds = 0.2;

// The fraction isn't clamped here; callers keep it between 0 and 1.
double lerp(double a, double b, double f)
{
    return a + (b - a) * f;
}

}

/// The band: the shape's outline and inner background, then the liquid clipped to the shape.
class LoaderBand : public ui::View {
public:
    explicit LoaderBand(FillableLoader& owner)
        : View({})
        , m_owner(owner)
    {
        setClipsToBounds(true);
    }

protected:
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext& context, gfx::Rect) override
    {
        // The path stays empty when `add` was never reached or refused the shape, and the band
        // then shows only its own background.
        const auto& path = m_owner.path();
        if (!path)
            return;
        context.setFillColor(m_owner.loaderBackgroundColor());
        context.fillPath(*path);
        // The line width belongs to the path, so it is set on a copy and the owner's path stays
        // unchanged.
        auto outline = *path;
        outline.setLineWidth(m_owner.loaderStrokeWidth());
        context.setStrokeColor(m_owner.loaderStrokeColor());
        context.strokePath(outline);
        // The clip and the transform apply to the liquid alone. It is painted after the outline
        // and so covers the inner half of the stroke wherever it reaches.
        context.saveState();
        context.clipToPath(*path);
        auto size = bounds().size;
        // The liquid's layer has the band's size and is placed by its centre: its surface (mid-height) at the
        // position, tilted about that point.
        context.translate(size.width / 2, m_owner.liquidPosition());
        context.rotate(m_owner.liquidAngle());
        context.translate(-size.width / 2, -size.height / 2);
        context.setFillColor(m_owner.loaderColor());
        context.fillPath(m_owner.liquidShape());
        context.restoreState();
    }

private:
    FillableLoader& m_owner;
};

FillableLoader::FillableLoader(bool progressBased)
    : View({})
    , m_progressBased(progressBased)
{
}

// The link's callback holds the loader weakly, so a loader can be destroyed while still shown; the
// link is stopped here.
FillableLoader::~FillableLoader()
{
    if (m_link)
        m_link->invalidate();
}

// Calls `shared_from_this`, so a shared pointer must already own the loader: this can't run from a
// constructor. The loader ends up hidden until `showLoader`.
bool FillableLoader::initialSetup(const std::shared_ptr<ui::View>& on)
{
    auto cover = on;
    if (!cover) {
        if (auto window = keyWindow())
            cover = window->rootView();
    }
    if (!cover)
        return false;
    auto box = cover->bounds();
    setFrame({ 0, 0, box.size.width, box.size.height });
    setCenter({ box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2 });
    cover->addSubview(shared_from_this());
    m_loaderSuperview = cover;
    // Runs before the band exists, so the setters only store their values; the lines below hand
    // them to the new band. Anything set on the loader earlier is overwritten here.
    defaultValues();
    m_loaderView = std::make_shared<LoaderBand>(*this);
    // The band's height is read from `rectSize` once, so a later change to that field moves the
    // liquid's end points but doesn't resize the band.
    m_loaderView->setFrame({ 0, 0, box.size.width, rectSize });
    m_loaderView->setCenter({ box.size.width / 2, box.size.height / 2 });
    m_loaderView->setCornerRadius(m_cornerRadius);
    m_loaderView->setBackgroundColor(m_bandColor);
    m_loaderView->setAlpha(m_loaderAlpha);
    addSubview(m_loaderView);
    setHidden(true);
    return true;
}

// On refusal the earlier path, if there is one, stays in use. Without a band the size counts as
// zero, so a shape with any extent is refused.
bool FillableLoader::add(const gfx::BezierPath& shape)
{
    auto box = shape.bounds();
    auto band = m_loaderView ? m_loaderView->bounds().size : gfx::Size {};
    if (box.size.height > band.height) {
        pf::console(
            fmt::format("The shape is {} points high and the loader's band only {}.", box.size.height, band.height));
        return false;
    }
    if (box.size.width > band.width) {
        pf::console(
            fmt::format("The shape is {} points wide and the loader's band only {}.", box.size.width, band.width));
        return false;
    }
    auto placed = shape;
    // Subtracting the origin lets the shape be drawn anywhere. With a 300 by 60 band, a 40 by 30
    // shape at (10, 20) moves by (120, -5) and covers x 130 to 170 and y 15 to 45.
    placed.apply(gfx::AffineTransform::translation(
        band.width / 2 - box.origin.x - box.size.width / 2, band.height / 2 - box.origin.y - box.size.height / 2));
    m_path = placed;
    return true;
}

void FillableLoader::defaultValues()
{
    duration = 10;
    setLoaderBandColor(gfx::Color::clear());
    m_loaderColor = gfx::Color::rgba(0.41, 0.728, 0.892, 1);
    m_loaderBackgroundColor = gfx::Color::white();
    m_loaderStrokeColor = gfx::Color::black();
    m_loaderStrokeWidth = 0.5;
    m_loaderAlpha = 1;
    m_cornerRadius = 0;
}

void FillableLoader::setMainBgColor(gfx::Color color)
{
    m_mainBgColor = color;
    setBackgroundColor(color);
}

void FillableLoader::setLoaderBandColor(std::optional<gfx::Color> color)
{
    setBackgroundColor(m_mainBgColor);
    m_bandColor = color;
    if (m_loaderView)
        m_loaderView->setBackgroundColor(color);
}

void FillableLoader::setLoaderAlpha(double alpha)
{
    m_loaderAlpha = alpha;
    if (m_loaderView)
        m_loaderView->setAlpha(alpha);
}

void FillableLoader::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    if (m_loaderView)
        m_loaderView->setCornerRadius(radius);
}

void FillableLoader::redraw()
{
    if (m_loaderView)
        m_loaderView->setNeedsDisplay();
}

// Can be called again after `removeLoader`: it restores the alpha, makes a new link and adds the
// loader back to the view it covered.
void FillableLoader::showLoader()
{
    setAlpha(1);
    setHidden(false);
    // Must be set before `startAnimating`, which does nothing while it is false.
    m_animate = true;
    generateLoader();
    if (!m_link) {
        // The loader owns the link, so a strong reference in the callback would keep both alive
        // for good.
        std::weak_ptr<FillableLoader> weak = std::static_pointer_cast<FillableLoader>(shared_from_this());
        m_link = ui::DisplayLink::create([weak](ui::DisplayLink& link) {
            if (auto self = weak.lock())
                self->step(link.timestamp());
        });
    }
    startAnimating();
    if (!superview()) {
        if (auto cover = m_loaderSuperview.lock())
            cover->addSubview(shared_from_this());
    }
}

// With a fade, the link and `m_animate` stay on until the fade ends, so the liquid keeps moving
// while it disappears.
void FillableLoader::removeLoader(bool animated)
{
    std::weak_ptr<FillableLoader> weak = std::static_pointer_cast<FillableLoader>(shared_from_this());
    auto finish = [weak](bool) {
        auto self = weak.lock();
        if (!self)
            return;
        self->m_animate = false;
        self->removeFromSuperview();
        self->m_move.reset();
        self->m_swingStart.reset();
        if (self->m_link)
            self->m_link->invalidate();
        // Dropping the link is what makes the next `showLoader` create a new one.
        self->m_link.reset();
    };
    if (animated)
        View::animate(
            0.2, 0, ui::AnimationOptions { ui::AnimationCurve::easeInOut, true }, [this] { setAlpha(0); }, finish);
    else
        finish(true);
}

// Starts one rise or fall; `step` calls it again with the direction reversed when the move ends.
// In progress mode the level belongs to `applyProgress`, so nothing happens.
void FillableLoader::startMoving(bool up)
{
    if (m_progressBased)
        return;
    double height = m_loaderView ? m_loaderView->bounds().size.height : rectSize;
    // Positions grow downwards. With a band and `rectSize` of 60 and no extra height, empty is 60,
    // the band's bottom edge, and full is 0, its top edge.
    double empty = height / 2 + rectSize / 2;
    double full = height / 2 - rectSize / 2 - extraHeight;
    m_move = Move { up ? empty : full, up ? full : empty, m_now, duration, up, true };
}

void FillableLoader::setProgress(double progress)
{
    if (!m_progressBased || progress < 0 || progress > 1)
        return;
    m_progress = progress;
    applyProgress();
}

void FillableLoader::applyProgress()
{
    // A progress of 0.25 with the default sizes gives 60 * 0.75 = 45, a quarter of the band
    // filled. The move starts from the last level asked for, not from where the liquid is at that
    // moment.
    double level = (rectSize + extraHeight) * (1 - m_progress);
    m_move = Move { m_oldYPoint, level, m_now, progressSeconds, false, false };
    m_oldYPoint = level;
}

void FillableLoader::startswinging()
{
    // Signs alternate so that the liquid rocks from side to side, and both ends are 0 so that one
    // swing joins the next without a jump.
    m_swingAngles = { 0, randomAngle(), -randomAngle(), randomAngle(), -randomAngle(), randomAngle(), 0 };
    m_swingStart = m_now;
}

double FillableLoader::randomAngle()
{
    // The divisor runs from 8 to 23, so the tilt lies between about 2 and 5.6 degrees.
    return (std::numbers::pi / 4) / (randomInt(0, 15) + 8);
}

int FillableLoader::randomInt(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

void FillableLoader::step(double now)
{
    // Stored first, because the restarts below and the wave code take their start time from it.
    m_now = now;
    if (m_move) {
        // A move of no length counts as finished, which avoids a division by zero.
        double fraction = m_move->length > 0 ? std::clamp((now - m_move->start) / m_move->length, 0.0, 1.0) : 1;
        m_position = lerp(m_move->from, m_move->to, fraction);
        if (fraction >= 1 && m_move->repeats && m_animate)
            startMoving(!m_move->up);
    }
    if (m_swingStart) {
        double fraction = std::clamp((now - *m_swingStart) / swingSeconds, 0.0, 1.0);
        // Seven angles make six steps of 2 seconds. At 5 seconds `at` is 2.5, halfway between
        // angles 2 and 3. At the end it is 6, and capping the key at 5 keeps `key + 1` inside the
        // array.
        double at = fraction * 6;
        size_t key = std::min<size_t>(static_cast<size_t>(at), 5);
        m_angle = lerp(m_swingAngles[key], m_swingAngles[key + 1], at - double(key));
        if (fraction >= 1 && m_animate)
            startswinging();
    }
    stepKind(now);
    redraw();
}

std::shared_ptr<WavesLoader> WavesLoader::make(
    const gfx::BezierPath& path, const std::shared_ptr<ui::View>& on, bool progress)
{
    std::shared_ptr<WavesLoader> loader(new WavesLoader(progress));
    if (loader->initialSetup(on))
        loader->add(path);
    return loader;
}

std::shared_ptr<WavesLoader> WavesLoader::createLoader(const gfx::BezierPath& path, const std::shared_ptr<ui::View>& on)
{
    return make(path, on, false);
}

std::shared_ptr<WavesLoader> WavesLoader::showLoader(const gfx::BezierPath& path, const std::shared_ptr<ui::View>& on)
{
    auto loader = createLoader(path, on);
    // The qualified name is needed because the static `showLoader` of this class hides the
    // inherited one.
    loader->FillableLoader::showLoader();
    return loader;
}

std::shared_ptr<WavesLoader> WavesLoader::createProgressBasedLoader(
    const gfx::BezierPath& path, const std::shared_ptr<ui::View>& on)
{
    return make(path, on, true);
}

std::shared_ptr<WavesLoader> WavesLoader::showProgressBasedLoader(
    const gfx::BezierPath& path, const std::shared_ptr<ui::View>& on)
{
    auto loader = createProgressBasedLoader(path, on);
    loader->FillableLoader::showLoader();
    return loader;
}

double WavesLoader::randomFloat()
{
    return randomInt(5, 14);
}

// Each half-wave is a quarter of the band wide. With a width of 280, index 3 of 14 gives an offset
// of 60, so the first curve ends at x -150 with its control point at -185. The curve reaches half
// its control's height: an amplitude of 10 makes a 5-point crest.
gfx::BezierPath WavesLoader::shapePath(int index, int count)
{
    auto frame = loaderView() ? loaderView()->frame() : gfx::Rect {};
    double width = frame.size.width;
    double height = frame.size.height;
    double offset = width / count * index;
    double amplitude = 10;
    bool steady = index == 1 || index == count;
    gfx::BezierPath path;
    path.moveTo({ -width, height / 2 });
    for (int k = 1; k <= 8; ++k) {
        if (!steady)
            amplitude = randomFloat();
        double control = k % 2 == 1 ? height / 2 + amplitude : height / 2 - amplitude;
        path.quadCurveTo(
            { -width + k * width / 4 + offset, height / 2 }, { -width + (2 * k - 1) * width / 8 + offset, control });
    }
    path.lineTo({ width + 100, height / 2 });
    path.lineTo({ width + 100, 2 * height });
    // The deep body keeps the area below the surface filled when the liquid stands high.
    path.lineTo({ -width, 2 * height });
    path.close();
    return path;
}

std::vector<gfx::BezierPath> WavesLoader::shapesArray(int n)
{
    std::vector<gfx::BezierPath> shapes;
    for (int i = 0; i < 2 * n; ++i)
        shapes.push_back(shapePath(i, 2 * n));
    return shapes;
}

// Leaves a single wave and no start time, which `liquidShape` draws as a still surface until
// `startWaving` replaces it.
void WavesLoader::generateLoader()
{
    m_waves = { shapePath(0, 7).elements() };
    m_waveStart.reset();
    redraw();
}

void WavesLoader::startAnimating()
{
    if (!m_animate)
        return;
    if (swing)
        startswinging();
    startWaving();
    startMoving(true);
}

void WavesLoader::startWaving()
{
    m_waves.clear();
    for (const auto& shape : shapesArray(7))
        m_waves.push_back(shape.elements());
    m_waveStart = now();
}

void WavesLoader::stepKind(double time)
{
    if (m_waveStart && time - *m_waveStart >= waveSeconds && m_animate)
        startWaving();
}

gfx::BezierPath WavesLoader::liquidShape() const
{
    gfx::BezierPath path;
    if (m_waves.empty())
        return path;
    std::vector<gfx::PathElement> elements = m_waves.front();
    if (m_waveStart && m_waves.size() > 1) {
        double fraction = std::clamp((now() - *m_waveStart) / waveSeconds, 0.0, 1.0);
        double at = fraction * double(m_waves.size() - 1);
        // Fourteen shapes leave thirteen intervals: after 1 of the 2 seconds `at` is 6.5, so
        // shapes 6 and 7 are mixed evenly. The cap keeps `key + 1` valid at the end, and the size
        // check above keeps the subtraction from wrapping.
        size_t key = std::min(static_cast<size_t>(at), m_waves.size() - 2);
        double f = at - double(key);
        const auto& a = m_waves[key];
        const auto& b = m_waves[key + 1];
        // Mixing by index works because `shapePath` builds every shape from the same sequence of
        // elements; only the coordinates differ.
        for (size_t i = 0; i < elements.size() && i < a.size() && i < b.size(); ++i) {
            auto mix = [f](gfx::Point p, gfx::Point q) { return gfx::Point { lerp(p.x, q.x, f), lerp(p.y, q.y, f) }; };
            elements[i] = a[i];
            elements[i].point = mix(a[i].point, b[i].point);
            elements[i].control1 = mix(a[i].control1, b[i].control1);
            elements[i].control2 = mix(a[i].control2, b[i].control2);
        }
    }
    for (const auto& element : elements) {
        switch (element.kind) {
        case gfx::PathElement::Kind::moveTo:
            path.moveTo(element.point);
            break;
        case gfx::PathElement::Kind::lineTo:
            path.lineTo(element.point);
            break;
        case gfx::PathElement::Kind::curveTo:
            path.curveTo(element.point, element.control1, element.control2);
            break;
        case gfx::PathElement::Kind::close:
            path.close();
            break;
        }
    }
    return path;
}

}
