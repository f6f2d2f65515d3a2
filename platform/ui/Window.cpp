#include "platform/ui/Window.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayerCache.h"
#include "platform/ui/VideoLayerView.h"
#include "platform/ui/ViewController.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/graphics/ShadowImage.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <utility>

namespace ui {

namespace {

bool drawnBefore(const View& earlier, const View& later);

}

struct Window::PicturePlane {
    std::weak_ptr<View> view;
    gfx::Rect area;
    double scale { 1 };
    // Premultiplied: what is drawn over the picture, clear elsewhere.
    gfx::Image overlay;
    // Per tile of the overlay, the box of the pixels it holds (in the tile's own pixels; empty when it holds
    // none): only those are laid over the picture, so a frame line costs its own pixels and not the tiles it crosses.
    static constexpr int tile = 32;
    struct Box {
        std::uint8_t x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
        // The box of the pixels the overlay does not cover whole, where the picture shows through (empty when it
        // shows nowhere in the tile).
        std::uint8_t showX0 { 0 }, showY0 { 0 }, showX1 { 0 }, showY1 { 0 };
        bool opaque { false }; // Every pixel of the tile covered: the picture never shows there.
        bool empty() const { return x1 <= x0; }
    };
    int columns { 0 }, rows { 0 };
    std::vector<Box> held;
    // Where the picture shows through at all, as bands of runs of tiles cut to the pixels the overlay does not cover
    // whole, in window points: elsewhere the screen keeps the overlay's pixels from when they were laid, and neither
    // the picture nor the overlay is put there again.
    std::vector<gfx::Rect> seeThrough;
    // Where a new picture within `inside` is painted and the overlay laid over it: the same for each new picture
    // alone, as a camera gives them, until the overlay changes.
    struct Laid {
        gfx::Rect inside;
        std::vector<gfx::Rect> picture;
        gfx::BezierPath held;
        bool any { false };
    };
    std::optional<Laid> laid;
};

namespace {

std::atomic<std::uint64_t> windowsMade { 0 };

}

std::shared_ptr<Window> Window::create(gfx::Size screenSize, double scale, gfx::EdgeInsets safeAreaInsets)
{
    auto window = std::shared_ptr<Window>(new Window(screenSize, scale, safeAreaInsets));
    window->m_window = window.get();
    return window;
}

Window::Window(gfx::Size screenSize, double scale, gfx::EdgeInsets safeAreaInsets)
    : View(gfx::Rect(0, 0, screenSize.width, screenSize.height))
    , m_serial(++windowsMade)
    , m_scale(scale > 0 ? scale : 1)
    , m_safeAreaInsets(safeAreaInsets)
{
}

Window::~Window()
{
    // Views that outlive the window must not point at it.
    for (auto& child : subviews())
        child->setWindowRecursively(nullptr);
}

void Window::setScale(double scale)
{
    ORV_ASSERT_MAIN_THREAD();
    if (scale <= 0 || scale == m_scale)
        return;
    m_scale = scale;
    setNeedsFrame();
}

void Window::setSafeAreaInsets(gfx::EdgeInsets insets)
{
    ORV_ASSERT_MAIN_THREAD();
    m_safeAreaInsets = insets;
    setNeedsLayout();
    // Views placed against a safe-area guide follow the new insets in the next pass.
    std::vector<View*> stack { this };
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        for (auto& child : view->subviews()) {
            if (!child->translatesAutoresizingMaskIntoConstraints())
                view->setNeedsLayout();
            stack.push_back(child.get());
        }
    }
}

void Window::setRootView(const std::shared_ptr<View>& view)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_rootView == view)
        return;
    if (m_rootView)
        m_rootView->removeFromSuperview();
    m_rootView = view;
    if (view) {
        view->setFrame(bounds());
        view->setAutoresizingMask(flexibleWidth | flexibleHeight);
        addSubview(view);
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_rootViewController == controller)
        return;
    if (controller)
        controller->loadViewIfNeeded(); // Loaded before it is told it appears.
    auto old = std::move(m_rootViewController);
    if (old)
        old->beginAppearanceTransition(false, false);
    m_rootViewController = std::move(controller);
    if (m_rootViewController)
        m_rootViewController->beginAppearanceTransition(true, false);
    setRootView(m_rootViewController ? m_rootViewController->view() : nullptr);
    if (old)
        old->endAppearanceTransition();
    if (m_rootViewController)
        m_rootViewController->endAppearanceTransition();
}

void Window::layoutSubviews()
{
    if (m_rootView)
        m_rootView->setFrame(bounds());
}

void Window::layoutPass()
{
    ORV_ASSERT_MAIN_THREAD();
    // Completions of blocks that made no animation run first, so a layout they ask for happens in this pass.
    AnimationEngine::shared().flushCompletions();
    // A layout pass may ask for another (a view resizing its parent); settle within a few rounds.
    for (int round = 0; round < 4; ++round) {
        layoutTree();
        // Every view that needs layout has it noted on the window.
        if (!m_subtreeNeedsLayout)
            break;
    }
}

// What one render must repaint, gathered by walking the tree.
struct Window::DamageScan {
    gfx::Rect window;
    double pixel { 1 }; // One device pixel, in points.
    std::optional<gfx::Rect> damage;
    // The same damage split for the picture plane: new pictures of video layers in the same place, and the rest.
    std::optional<gfx::Rect> pictureDamage, otherDamage;
    // Where views paint from what lies behind them.
    std::vector<gfx::Rect> backdrops;
    bool unknown { false };
    // The first view met that paints from what lies behind it, and the damage to what is drawn before it (unknown
    // when a view holding it changed).
    const View* backdrop { nullptr };
    std::optional<gfx::Rect> sceneDamage;
    bool sceneUnknown { false };
    // Areas painted from more than the pixels under them (the shadow of a whole layer, a blur of the backdrop):
    // damage reaching `influence` repaints all of `painted`, so nothing is drawn from a clipped part.
    struct Reach {
        gfx::Rect influence;
        gfx::Rect painted;
        bool backdrop { false };
    };
    std::vector<Reach> reaches;
    // The layers the view being scanned lies in, outermost first; `covered` once their whole damage is known.
    struct Enclosing {
        LayerCache* layer;
        bool covered;
    };
    std::vector<Enclosing> layers;
    bool opaqueAncestors { true };
    // The scroll whose pixels the render moves, if any; while its subviews are scanned, and once it is scanned.
    std::optional<ScrollMove> move;
    std::optional<gfx::Rect> exposed; // What the scroll brings into view.
    bool insideScroller { false };
    bool pastScroller { false };
};

namespace {

void unite(std::optional<gfx::Rect>& into, const std::optional<gfx::Rect>& rect)
{
    if (rect)
        into = into ? into->unionWith(*rect) : *rect;
}

std::optional<gfx::Rect> within(const gfx::Rect& rect, const gfx::Rect& clip)
{
    gfx::Rect shared = rect.intersection(clip);
    if (shared.isNull() || shared.isEmpty() || !std::isfinite(shared.width()) || !std::isfinite(shared.height()))
        return std::nullopt;
    return shared;
}

// Out to whole device pixels, so the repaint's clip has no antialiased edge. An edge that lies on a pixel's edge but
// for the rounding of points times a scale that is not a power of two (131.364 points at 1.31695 is 172.9999…
// pixels) stays on it: otherwise a picture on whole pixels would seem to spill a pixel past its own area.
gfx::Rect toPixels(const gfx::Rect& rect, double scale)
{
    constexpr double slack = 1e-6;
    double x0 = std::floor(rect.minX() * scale + slack) / scale, y0 = std::floor(rect.minY() * scale + slack) / scale;
    double x1 = std::ceil(rect.maxX() * scale - slack) / scale, y1 = std::ceil(rect.maxY() * scale - slack) / scale;
    return { x0, y0, x1 - x0, y1 - y0 };
}

// The part of `outer` that `hole` leaves, as up to four rectangles side by side, for a clip. Not as an even-odd path
// of the two rectangles: Cairo, intersecting such a path with a clip of several boxes already in force, lets drawing
// through in a corner beside both rectangles, where neither lies.
gfx::BezierPath outsideOf(const gfx::Rect& outer, const gfx::Rect& hole)
{
    gfx::BezierPath path;
    gfx::Rect cut = outer.intersection(hole);
    if (cut.isNull() || cut.isEmpty()) {
        path.append(gfx::BezierPath::rect(outer));
        return path;
    }
    auto add = [&](double x0, double y0, double x1, double y1) {
        if (x1 > x0 && y1 > y0)
            path.append(gfx::BezierPath::rect({ x0, y0, x1 - x0, y1 - y0 }));
    };
    add(outer.minX(), outer.minY(), outer.maxX(), cut.minY());
    add(outer.minX(), cut.maxY(), outer.maxX(), outer.maxY());
    add(outer.minX(), cut.minY(), cut.minX(), cut.maxY());
    add(cut.maxX(), cut.minY(), outer.maxX(), cut.maxY());
    return path;
}

// One premultiplied pixel over another that keeps `keep` (255 less the source's alpha) of itself: each byte
// s + d·keep/255, rounded as d·keep + 128 plus its high byte, shifted down, and saturating. Two bytes at a time, each
// in 16 bits of its own: d·keep + 128 plus its high byte is at most 65407, and s plus that at most 510.
inline std::uint32_t laidOver(std::uint32_t source, std::uint32_t keep, std::uint32_t under)
{
    constexpr std::uint32_t lanes = 0x00ff00ffu;
    auto pair = [&](std::uint32_t s, std::uint32_t d) {
        std::uint32_t t = d * keep + 0x00800080u;
        t = ((t + ((t >> 8) & lanes)) >> 8) & lanes;
        std::uint32_t sum = s + t;
        const std::uint32_t over = (sum >> 8) & 0x00010001u; // A lane past 255.
        return (sum | (over * 0xff)) & lanes;
    };
    return pair(source & lanes, under & lanes) | (pair((source >> 8) & lanes, (under >> 8) & lanes) << 8);
}

// The premultiplied overlay laid over the window's pixels under `area` where the clip leaves them, pixel for pixel,
// as the drawing of an image does it (each byte d + s·(255 − sa)/255 rounded alike, saturating): the parts it holds
// over a picture are thin (frame lines, a shade's edge) and reach down its whole height, each row a line of memory
// of its own that the overlay was drawn into long ago, so rows further down are asked for ahead of their turn.
// False where the pixels cannot be reached (the caller draws the image instead).
bool layOver(gfx::GraphicsContext& context, const gfx::Image& overlay, const gfx::Rect& area)
{
    const std::uint8_t* pixels = overlay.pixelBytes();
    const int stride = overlay.bytesPerRow();
    if (!pixels)
        return false;
    return context.paintPixels(area, overlay.pixelWidth(), overlay.pixelHeight(), [&](const gfx::PixelArea& part) {
        constexpr int ahead = 8;
        for (int y = 0; y < part.height; ++y) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(
                pixels + std::ptrdiff_t(part.y + y) * stride + std::ptrdiff_t(part.x) * 4);
            auto* to = reinterpret_cast<std::uint32_t*>(part.pixels + std::ptrdiff_t(y) * part.bytesPerRow);
            if (y + ahead < part.height) {
                __builtin_prefetch(reinterpret_cast<const std::uint8_t*>(from) + std::ptrdiff_t(ahead) * stride);
                __builtin_prefetch(
                    reinterpret_cast<const std::uint8_t*>(to) + std::ptrdiff_t(ahead) * part.bytesPerRow, 1);
            }
            for (int x = 0; x < part.width; ++x) {
                const std::uint32_t source = from[x];
                if (source == 0)
                    continue;
                const std::uint32_t keep = 255 - (source >> 24);
                if (keep == 0) {
                    to[x] = source;
                    continue;
                }
                to[x] = laidOver(source, keep, to[x]);
            }
        }
        return true;
    });
}

// Above this share of the window a full redraw costs about the same and skips the bookkeeping.
constexpr double largestRepaint = 0.5;

}

void Window::forgetPaintedAreas(View& view)
{
    view.m_damaged = false;
    view.m_lookDamaged = false;
    view.m_paintedExtent.reset();
    view.m_scannedPlace.reset();
    view.m_scannedScroll.reset();
    view.m_detachedInside.reset();
    view.m_layer.reset();
    for (auto& child : view.m_subviews)
        forgetPaintedAreas(*child);
}

namespace {

bool isTranslation(const gfx::AffineTransform& t)
{
    constexpr double epsilon = 1e-9;
    return std::fabs(t.a - 1) < epsilon && std::fabs(t.d - 1) < epsilon && std::fabs(t.b) < epsilon
        && std::fabs(t.c) < epsilon;
}

bool isWholePixels(double points, double scale)
{
    double pixels = points * scale;
    return std::fabs(pixels - std::round(pixels)) < 1e-6;
}

// Views whose look is composited as a whole: a shadow, an alpha or a mask applies to everything they draw.
bool needsGroup(const View& view, double alpha)
{
    return (view.shadow().opacity > 0 && !view.clipsToBounds()) || alpha < 1 || view.maskView();
}

constexpr double largestLayerArea = 4; // In windows: past this a layer is not worth its memory.

bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

// Where the part of `rect` in a scrolled area lies once the area's pixels moved with its content: `by` points back.
std::optional<gfx::Rect> movedWith(const std::optional<gfx::Rect>& rect, const gfx::Rect& area, gfx::Point by)
{
    if (!rect)
        return std::nullopt;
    auto inside = within(*rect, area);
    return inside ? within(inside->offsetBy(-by.x, -by.y), area) : std::nullopt;
}

// A view marked changed whose pixels are the same as in the last frame but for a move of `by` back: only its place
// or alpha was set, to what it was (layout run on a view that draws nothing of its own but what its look says).
bool keepsItsPixels(const View& view, const gfx::AffineTransform& toWindow, const std::optional<gfx::Rect>& before,
    const std::optional<gfx::Point>& placeBefore, double alphaBefore, bool laidOut, bool drawsContent, bool lookChanged,
    bool newPicture, gfx::Point by)
{
    return !lookChanged && !newPicture && (!laidOut || !drawsContent) && before && placeBefore
        && isTranslation(toWindow) && near(toWindow.tx, placeBefore->x - by.x)
        && near(toWindow.ty, placeBefore->y - by.y) && view.presentedAlpha() == alphaBefore;
}

}

std::optional<gfx::Rect> Window::scanDamage(View& view, const gfx::AffineTransform& parentToWindow,
    const std::optional<gfx::Rect>& clip, bool ancestorDamaged, bool displaced, DamageScan& scan)
{
    // Mirrors what the render pass draws: presented values, hidden and transparent views skipped, clipping.
    bool damaged = view.m_damaged;
    bool lookDamaged = view.m_lookDamaged;
    const bool beforeBackdrop = !scan.backdrop;
    std::optional<gfx::Rect> before = view.m_paintedExtent;
    std::optional<gfx::Rect> painted;
    std::optional<gfx::Point> placed;
    std::optional<View::ScannedScroll> scrolled;
    const bool isScroller = scan.move && scan.move->view == &view;
    if (auto left = std::exchange(view.m_detachedInside, std::nullopt)) {
        // What left its content, where the scroll took the pixels it drew.
        if (scan.move && (isScroller || scan.insideScroller))
            left = movedWith(left, scan.move->area, scan.move->by);
        unite(scan.damage, left);
        unite(scan.otherDamage, left);
        unite(scan.sceneDamage, left);
    }
    bool isLayer = false;
    if (view.m_hidden || view.presentedAlpha() <= 0 || !clip) {
        for (auto& child : view.m_subviews)
            forgetPaintedAreas(*child);
        view.m_layer.reset();
    } else {
        auto toWindow = view.presentedTransformToSuperview().concatenated(parentToWindow);
        if (isTranslation(toWindow))
            placed = gfx::Point { toWindow.tx, toWindow.ty };
        if (view.scrollsContent())
            if (auto area = within(toWindow.apply(view.presentedBounds()), *clip))
                scrolled
                    = View::ScannedScroll { view.presentedBounds().origin, *area, view.presentedBackgroundColor() };
        if (scan.move && !displaced) {
            if (isScroller) {
                // Its own drawing, its background over its fixed frame, looks the same; what it shows moved with the
                // pixels, and its subviews say for themselves what changed beside that.
                damaged = false;
                lookDamaged = false;
            } else if (damaged) {
                if (keepsItsPixels(view, toWindow, before, view.m_scannedPlace, view.m_scannedAlpha, view.m_laidOut,
                        view.drawsContent(), lookDamaged, view.m_recompositeOnly,
                        scan.insideScroller ? scan.move->by : gfx::Point {}))
                    damaged = false;
            } else if (scan.pastScroller && !ancestorDamaged && before && within(*before, scan.move->area)) {
                // Drawn over the scroll view: its pixels there moved with what scrolls.
                damaged = true;
            }
        }
        painted = within(displaced ? *clip : toWindow.apply(view.drawingExtent()), *clip);
        std::optional<gfx::Rect> childClip = clip;
        if (view.m_clipsToBounds && !displaced)
            childClip = within(toWindow.apply(view.presentedBounds()), *clip);
        bool childrenDisplaced = displaced || !view.rendersSubviewsInPlace();

        // A view that composites as a group, placed by translation alone, keeps its pixels in a layer.
        bool candidate = needsGroup(view, view.presentedAlpha()) && !displaced && isTranslation(toWindow)
            && isTranslation(view.presentedTransformToSuperview()) && view.rendersSubviewsInPlace();
        if (candidate && !view.m_layer)
            view.m_layer = std::make_unique<LayerCache>();
        if (!candidate)
            view.m_layer.reset();
        // What changes inside reaches the layers around, unless they are damaged whole already.
        std::vector<bool> covered;
        for (auto& enclosing : scan.layers) {
            covered.push_back(enclosing.covered);
            enclosing.covered = enclosing.covered || (damaged && !view.m_recompositeOnly);
        }
        if (candidate)
            scan.layers.push_back({ view.m_layer.get(), lookDamaged || !m_tracksDamage });
        bool opaqueAncestors = scan.opaqueAncestors;
        scan.opaqueAncestors = opaqueAncestors && view.presentedAlpha() >= 1 && !view.m_maskView;
        if (isScroller)
            scan.insideScroller = true;
        for (auto& child : view.m_subviews)
            unite(painted,
                scanDamage(*child, toWindow, childClip, ancestorDamaged || (damaged && !view.m_recompositeOnly),
                    childrenDisplaced, scan));
        if (isScroller) {
            scan.insideScroller = false;
            scan.pastScroller = true;
        }
        scan.opaqueAncestors = opaqueAncestors;
        if (candidate)
            scan.layers.pop_back();
        for (size_t i = 0; i < covered.size(); ++i)
            scan.layers[i].covered = covered[i];

        if (candidate) {
            auto extent = layerExtent(view, toWindow, painted, displaced);
            isLayer = extent.has_value();
            if (isLayer) {
                LayerCache& layer = *view.m_layer;
                gfx::Point origin { toWindow.tx, toWindow.ty };
                gfx::Point moved { origin.x - layer.origin.x, origin.y - layer.origin.y };
                bool whole = layer.image.isNull() || layer.scale != m_scale || lookDamaged || !m_tracksDamage;
                if (!whole && (moved.x != 0 || moved.y != 0)) {
                    // A move by whole pixels shows the same pixels elsewhere; any other is rasterised afresh.
                    if (isWholePixels(moved.x, m_scale) && isWholePixels(moved.y, m_scale) && !layer.damage) {
                        layer.extent = layer.extent.offsetBy(moved.x, moved.y);
                        layer.shadowExtent = layer.shadowExtent.offsetBy(moved.x, moved.y);
                        layer.origin = origin;
                    } else {
                        whole = true;
                    }
                }
                if (*extent != layer.extent)
                    whole = true;
                if (whole) {
                    // A shadow kept (the same shape cast it) stays where it lies against the pixels.
                    layer.shadowExtent = layer.shadowExtent.offsetBy(
                        extent->minX() - layer.extent.minX(), extent->minY() - layer.extent.minY());
                    layer.extent = *extent;
                    layer.origin = origin;
                    layer.scale = m_scale;
                    layer.damage = *extent;
                }
                layer.toWindow = toWindow;
                layer.active = true;
                if (layer.damage)
                    m_damagedLayers.push_back(view.weak_from_this());
            } else {
                view.m_layer.reset();
            }
        }

        if (view.coversBoundsOpaquely() && scan.layers.empty() && !displaced && isTranslation(toWindow)
            && scan.opaqueAncestors && view.presentedAlpha() >= 1 && !view.m_maskView) {
            if (auto visible = within(pictureArea(view, toWindow), *clip); visible && visible->width() > 0)
                m_occluders.push_back({ &view, *visible, toWindow });
        }

        const ViewShadow& shadow = view.m_shadow;
        if (painted && shadow.opacity > 0 && !view.m_clipsToBounds) {
            // The blur reaches one and a half radii (three deviations) past what casts it, plus a pixel or two.
            gfx::Rect caster = shadow.path ? toWindow.apply(shadow.path->bounds()) : *painted;
            double spread = 1.5 * shadow.radius + 3 * scan.pixel;
            gfx::Rect cast = caster.offsetBy(shadow.offset.x, shadow.offset.y).insetBy(-spread, -spread);
            unite(painted, within(cast.unionWith(caster), *clip));
            // A path's shadow is drawn exactly under any clip; a layer's shadow blurs the layer as drawn, which a
            // cached layer keeps whole.
            if (painted && !shadow.path && !isLayer)
                scan.reaches.push_back({ *painted, *painted });
        }
        // A border on a square view placed by translation is drawn as boxes, the same under any clip.
        bool squareBorder = view.m_cornerRadius == 0 && isTranslation(toWindow);
        if (auto own = within(toWindow.apply(view.drawingExtent()), *clip);
            own && ((view.m_borderWidth > 0 && !squareBorder) || view.drawsStrokes()))
            scan.reaches.push_back({ *own, *own });
        if (double reach = view.backdropReach(); painted && reach >= 0) {
            scan.reaches.push_back({ painted->insetBy(-reach, -reach), *painted, true });
            scan.backdrops.push_back(*painted);
            if (!scan.backdrop)
                scan.backdrop = &view;
        }
    }
    // A new picture in the same place changes only the pixels it covers.
    std::optional<gfx::Rect> changedBefore = before, changedNow = painted;
    bool newPicture = damaged && view.m_recompositeOnly && painted && before == painted && !displaced;
    if (newPicture) {
        auto toWindow = view.presentedTransformToSuperview().concatenated(parentToWindow);
        changedBefore = changedNow = within(pictureArea(view, toWindow), *painted);
    }
    if (damaged && !ancestorDamaged) {
        if (displaced)
            scan.unknown = true;
        // What it drew in a scrolled area moved with the area's pixels; what scrolls with it is only there now.
        if (scan.move && scan.insideScroller)
            changedBefore = movedWith(changedBefore, scan.move->area, scan.move->by);
        else if (scan.move)
            unite(changedBefore, movedWith(changedBefore, scan.move->area, scan.move->by));
        unite(scan.damage, changedBefore);
        unite(scan.damage, changedNow);
        auto& split = newPicture && view.isVideoLayer() ? scan.pictureDamage : scan.otherDamage;
        unite(split, changedBefore);
        unite(split, changedNow);
        // Drawn before the backdrop, or holding it (so drawn both before and after it), or after it.
        if (beforeBackdrop && !scan.backdrop) {
            unite(scan.sceneDamage, changedBefore);
            unite(scan.sceneDamage, changedNow);
        } else if (beforeBackdrop && scan.backdrop != &view) {
            scan.sceneUnknown = true;
        }
    }
    if (damaged) {
        for (auto& enclosing : scan.layers) {
            if (!enclosing.covered) {
                unite(enclosing.layer->damage, changedBefore);
                unite(enclosing.layer->damage, changedNow);
            }
        }
    }
    view.m_recompositeOnly = false;
    view.m_damaged = false;
    view.m_lookDamaged = false;
    view.m_laidOut = false;
    view.m_paintedExtent = painted;
    view.m_scannedPlace = placed;
    view.m_scannedAlpha = view.presentedAlpha();
    view.m_scannedScroll = scrolled;
    return painted;
}

gfx::Rect Window::pictureArea(const View& view, const gfx::AffineTransform& toWindow) const
{
    // Whole device pixels, as a picture of the view's pixel size is drawn.
    gfx::Rect bounds = toWindow.apply(view.presentedBounds());
    double s = m_scale;
    double x = std::round(bounds.minX() * s) / s, y = std::round(bounds.minY() * s) / s;
    return { x, y, std::round(bounds.width() * s) / s, std::round(bounds.height() * s) / s };
}

std::optional<gfx::Rect> Window::layerExtent(
    View& view, const gfx::AffineTransform&, const std::optional<gfx::Rect>& content, bool displaced) const
{
    if (!content || displaced)
        return std::nullopt;
    gfx::Rect extent = toPixels(*content, m_scale);
    double windowArea = bounds().width() * bounds().height();
    if (extent.isEmpty() || extent.width() * extent.height() > largestLayerArea * windowArea)
        return std::nullopt;
    (void)view;
    return extent;
}

std::optional<gfx::Rect> Window::updateLayer(View& view, bool shadowOnly)
{
    if (!view.m_layer || !view.m_layer->active || (!view.m_layer->damage && !shadowOnly))
        return std::nullopt;
    LayerCache& layer = *view.m_layer;
    // A layer damaged since is rasterised, and its shadow cast, as its damage asks.
    if (shadowOnly && (layer.damage || layer.image.isNull()))
        return std::nullopt;
    std::optional<gfx::Rect> region = layer.extent;
    if (!shadowOnly) {
        region = within(toPixels(*layer.damage, m_scale), layer.extent);
        layer.damage.reset();
    }
    if (!region)
        return std::nullopt;
    bool whole = layer.image.isNull() || *region == layer.extent;
    const ViewShadow& shadow = view.m_shadow;
    bool layerShadow = shadow.opacity > 0 && !view.m_clipsToBounds && !shadow.path;
    auto pixelsOf = [&](const gfx::Rect& rect) {
        return gfx::Rect((rect.minX() - layer.extent.minX()) * m_scale, (rect.minY() - layer.extent.minY()) * m_scale,
            rect.width() * m_scale, rect.height() * m_scale);
    };
    std::uint64_t alphaBefore = layerShadow && !whole ? layer.image.alphaDigest(pixelsOf(*region)) : 0;

    if (!shadowOnly) {
        gfx::ImageRenderer renderer(layer.extent.size, m_scale);
        auto savedContext = m_repaintContext;
        auto savedArea = m_repaintArea;
        renderer.redraw(layer.image, [&](gfx::GraphicsContext& context) {
            context.translate(-layer.extent.minX(), -layer.extent.minY());
            context.clipToRect(*region);
            context.clearRect(*region);
            m_repaintContext = &context;
            m_repaintArea = *region;
            context.concatenate(layer.toWindow);
            view.renderBody(context, m_scale);
        });
        m_repaintContext = savedContext;
        m_repaintArea = savedArea;
    }

    // The shadow is cast again only when the shape that casts it changed.
    std::optional<gfx::Rect> changed;
    if (m_holdsBackShadows && shadow.opacity > 0 && !view.m_clipsToBounds && layer.shadow.isNull()) {
        m_heldBackShadows.push_back(view.weak_from_this());
        return changed;
    }
    if (shadow.opacity > 0 && !view.m_clipsToBounds) {
        LayerCache::ShadowKey key { shadow.color.red(), shadow.color.green(), shadow.color.blue(),
            shadow.color.alpha() * shadow.opacity, shadow.radius, shadow.offset };
        bool recast = !layer.shadowKey || *layer.shadowKey != key || layer.shadow.isNull();
        if (layerShadow) {
            std::uint64_t digest
                = whole ? layer.image.alphaDigest({ 0, 0, 1e9, 1e9 }) : layer.image.alphaDigest(pixelsOf(*region));
            if (whole ? digest != layer.shadowDigest : digest != alphaBefore)
                recast = true;
            if (whole)
                layer.shadowDigest = digest;
            else if (recast)
                layer.shadowDigest = layer.image.alphaDigest({ 0, 0, 1e9, 1e9 });
        } else if (whole) {
            recast = true; // The path or the view's look changed.
        }
        if (recast) {
            gfx::Rect old = layer.shadowExtent;
            gfx::Color color = shadow.color.withAlpha(key.alpha);
            if (layerShadow) {
                auto cast = gfx::ShadowImage::cast(layer.image, shadow.radius, color);
                layer.shadow = cast.image;
                double pad = cast.padding / m_scale;
                layer.shadowExtent = layer.extent.insetBy(-pad, -pad).offsetBy(shadow.offset.x, shadow.offset.y);
            } else {
                gfx::Rect caster = layer.toWindow.apply(shadow.path->bounds());
                double spread = 1.5 * shadow.radius + 3 / m_scale;
                gfx::Rect area = toPixels(
                    caster.offsetBy(shadow.offset.x, shadow.offset.y).insetBy(-spread, -spread).unionWith(caster),
                    m_scale);
                layer.shadow = gfx::ImageRenderer(area.size, m_scale).image([&](gfx::GraphicsContext& context) {
                    context.translate(-area.minX(), -area.minY());
                    context.concatenate(layer.toWindow);
                    view.drawPathShadow(context);
                });
                layer.shadowExtent = area;
            }
            layer.shadowKey = key;
            if (!old.isNull() && !old.isEmpty())
                unite(changed, old);
            unite(changed, layer.shadowExtent);
        }
    } else if (!layer.shadow.isNull()) {
        unite(changed, layer.shadowExtent);
        layer.shadow = {};
        layer.shadowKey.reset();
        layer.shadowExtent = {};
    }
    if (changed) {
        // The layers this one lies in draw its new shadow too.
        for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
            if (!ancestor->m_layer || !ancestor->m_layer->active)
                continue;
            bool listed = ancestor->m_layer->damage.has_value();
            unite(ancestor->m_layer->damage, changed);
            if (!listed)
                m_damagedLayers.push_back(ancestor);
        }
    }
    return changed;
}

bool Window::compositeLayer(View& view, gfx::GraphicsContext& context, double scale)
{
    if (!view.m_layer || !view.m_layer->active || view.m_layer->image.isNull() || view.m_layer->damage)
        return false;
    (void)scale;
    const LayerCache& layer = *view.m_layer;
    auto own = view.presentedTransformToSuperview();
    gfx::Point parentOrigin { layer.toWindow.tx - own.tx, layer.toWindow.ty - own.ty };
    double alpha = view.presentedAlpha();
    context.saveState();
    context.translate(-parentOrigin.x, -parentOrigin.y);
    if (!layer.shadow.isNull()) {
        // A path's shadow lies outside the group the view's alpha applies to.
        context.setAlpha(view.m_shadow.path ? 1 : alpha);
        context.drawImage(layer.shadow, layer.shadowExtent);
    }
    context.setAlpha(alpha);
    context.drawImage(layer.image, layer.extent);
    context.restoreState();
    return true;
}

gfx::Rect Window::collectDamage()
{
    DamageScan scan;
    scan.window = gfx::Rect(0, 0, bounds().width(), bounds().height());
    scan.pixel = 1 / m_scale;
    scan.move = m_scrollMove;
    for (auto& child : subviews())
        scanDamage(*child, gfx::AffineTransform(), scan.window, false, false, scan);
    if (scan.move) {
        // What left the window drew where the scrolled pixels took it too; and the rows the scroll brings into view
        // are drawn.
        unite(m_detachedDamage, movedWith(m_detachedDamage, scan.move->area, scan.move->by));
        // Rows of the scroll view kept out of the move are drawn again.
        const gfx::Rect& shown = scan.move->shown;
        if (shown.minY() < scan.move->area.minY())
            unite(scan.damage,
                gfx::Rect(shown.minX(), shown.minY(), shown.width(), scan.move->area.minY() - shown.minY()));
        if (shown.maxY() > scan.move->area.maxY())
            unite(scan.damage,
                gfx::Rect(shown.minX(), scan.move->area.maxY(), shown.width(), shown.maxY() - scan.move->area.maxY()));
        const gfx::Rect& a = scan.move->area;
        const gfx::Point by = scan.move->by;
        gfx::Rect exposed = by.y > 0 ? gfx::Rect(a.minX(), a.maxY() - by.y, a.width(), by.y)
            : by.y < 0               ? gfx::Rect(a.minX(), a.minY(), a.width(), -by.y)
            : by.x > 0               ? gfx::Rect(a.maxX() - by.x, a.minY(), by.x, a.height())
                                     : gfx::Rect(a.minX(), a.minY(), -by.x, a.height());
        scan.exposed = exposed;
        unite(scan.otherDamage, exposed);
        unite(scan.sceneDamage, exposed);
    }
    unite(scan.damage, m_detachedDamage);
    unite(scan.otherDamage, m_detachedDamage);
    unite(scan.sceneDamage, m_detachedDamage);
    m_detachedDamage.reset();
    // Effects that read beyond the pixel they paint are repainted whole once the damage touches them; that can
    // touch another, so settle in a few rounds.
    auto grow = [&](gfx::Rect area, bool byBackdrops = true) {
        for (size_t round = 0; round <= scan.reaches.size(); ++round) {
            bool grown = false;
            for (auto& reach : scan.reaches) {
                if ((byBackdrops || !reach.backdrop) && reach.influence.intersects(area)
                    && !area.contains(reach.painted)) {
                    area = area.unionWith(reach.painted);
                    grown = true;
                }
            }
            if (!grown)
                break;
        }
        return area;
    };
    // A layer rasterises the same grown area as a window would repaint.
    for (auto& weak : m_damagedLayers) {
        if (auto view = weak.lock(); view && view->m_layer && view->m_layer->damage)
            view->m_layer->damage = grow(*view->m_layer->damage);
    }
    bool whole = m_redrawAll || m_damaged || scan.unknown;
    m_redrawAll = false;
    m_damaged = false;
    // Repainted on its own, apart from what changed elsewhere, as what reaches into it is.
    m_scrollExposed = scan.exposed ? within(toPixels(grow(*scan.exposed), m_scale), scan.window) : std::nullopt;
    // For the picture plane: a new picture changes only its own pixels, whatever reaches over it, since what is
    // drawn over it is kept whole in the overlay; other changes grow as a repaint does.
    m_pictureDamage = scan.pictureDamage ? within(toPixels(*scan.pictureDamage, m_scale), scan.window) : std::nullopt;
    m_otherDamage = scan.otherDamage ? within(toPixels(grow(*scan.otherDamage), m_scale), scan.window) : std::nullopt;
    m_backdropAreas = std::move(scan.backdrops);
    // What is drawn before the one backdrop repaints as any repaint does, but the backdrop's own reach is left to
    // it: the kept scene behind it holds all it reads.
    m_scanBackdrop = m_backdropAreas.size() == 1 ? scan.backdrop : nullptr;
    m_sceneDamageKnown = !whole && !scan.sceneUnknown;
    m_sceneDamage
        = scan.sceneDamage ? within(toPixels(grow(*scan.sceneDamage, false), m_scale), scan.window) : std::nullopt;
    m_damageBesideReach
        = scan.damage ? within(toPixels(grow(*scan.damage, false), m_scale), scan.window) : std::nullopt;
    if (whole)
        return scan.window;
    if (!scan.damage)
        return gfx::Rect::null();
    gfx::Rect area = grow(*scan.damage);
    auto clipped = within(toPixels(area, m_scale), scan.window);
    if (!clipped)
        return gfx::Rect::null();
    // An area a picture covers is repainted alone however large: little under the picture is drawn, so only what
    // lies outside it counts.
    double windowArea = scan.window.width() * scan.window.height(), drawn = clipped->width() * clipped->height();
    for (const auto& occluder : m_occluders) {
        gfx::Rect covered = occluder.area.intersection(*clipped);
        if (!covered.isEmpty())
            drawn = std::min(drawn, clipped->width() * clipped->height() - covered.width() * covered.height());
    }
    if (drawn > largestRepaint * windowArea)
        return scan.window;
    return *clipped;
}

std::optional<gfx::Rect> Window::opaqueCover(const View** by) const
{
    std::optional<gfx::Rect> best;
    const View* found = nullptr;
    gfx::Rect window(0, 0, bounds().width(), bounds().height());
    for (auto& child : m_subviews)
        findOpaqueCover(*child, gfx::AffineTransform(), window, best, found);
    if (by)
        *by = found;
    return best;
}

namespace {

// Drawn straight into its superview's context, as renderBody draws it: a group, a layer or a turn would change the
// pixels its background leaves.
bool drawnPlainly(const View& view)
{
    return !view.isHidden() && view.presentedAlpha() >= 1 && !view.maskView() && view.shadow().opacity <= 0;
}

// An opaque square background, filled whatever the view draws over it (a picture that covers its bounds fills none).
bool fillsSquareOpaquely(const View& view, bool coversBoundsOpaquely)
{
    auto background = view.presentedBackgroundColor();
    return background && background->alpha() >= 1 && view.cornerRadius() == 0 && !coversBoundsOpaquely;
}

}

void Window::findOpaqueCover(const View& view, const gfx::AffineTransform& parentToWindow, const gfx::Rect& clip,
    std::optional<gfx::Rect>& best, const View*& by) const
{
    // Only views drawn straight into the window, as renderBody draws them, and no rounded clip over them.
    if (!drawnPlainly(view))
        return;
    auto toWindow = view.presentedTransformToSuperview().concatenated(parentToWindow);
    if (!isTranslation(toWindow))
        return;
    gfx::Rect bounds = toWindow.apply(view.presentedBounds());
    if (fillsSquareOpaquely(view, view.coversBoundsOpaquely())) {
        // Pixels the fill covers only in part blend with what is under them: only whole ones count.
        constexpr double slack = 1e-6;
        gfx::Rect visible = bounds.intersection(clip);
        double s = m_scale;
        double x0 = std::ceil(visible.minX() * s - slack) / s, y0 = std::ceil(visible.minY() * s - slack) / s;
        double x1 = std::floor(visible.maxX() * s + slack) / s, y1 = std::floor(visible.maxY() * s + slack) / s;
        if (!visible.isNull() && x1 > x0 && y1 > y0
            && (!best || (x1 - x0) * (y1 - y0) > best->width() * best->height())) {
            best = gfx::Rect(x0, y0, x1 - x0, y1 - y0);
            by = &view;
        }
    }
    if (!view.rendersSubviewsInPlace() || (view.m_clipsToBounds && view.m_cornerRadius > 0))
        return;
    gfx::Rect childClip = view.m_clipsToBounds ? bounds.intersection(clip) : clip;
    if (childClip.isNull() || childClip.isEmpty())
        return;
    for (auto& child : view.m_subviews)
        findOpaqueCover(*child, toWindow, childClip, best, by);
}

namespace {

bool containsWithin(const gfx::Rect& outer, const gfx::Rect& inner)
{
    constexpr double slack = 1e-6;
    return inner.minX() >= outer.minX() - slack && inner.minY() >= outer.minY() - slack
        && inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

}

bool Window::leavesSceneTo(const View& reader) const
{
    gfx::Rect window(0, 0, bounds().width(), bounds().height());
    bool leave = drawnPlainly(reader) && !reader.presentedBackgroundColor() && !reader.drawsContent()
        && !reader.clipsToBounds() && reader.cornerRadius() == 0
        && containsWithin(reader.convertRectTo(reader.presentedBounds(), nullptr), window);
    for (auto ancestor = reader.superview(); ancestor && ancestor.get() != this; ancestor = ancestor->superview())
        leave = leave && !ancestor->clipsToBounds();
    return leave;
}

const View* Window::movedScroller(const View& view)
{
    if (!drawnPlainly(view))
        return nullptr;
    if (view.scrollsContent() && view.m_scannedScroll && view.presentedBounds().origin != view.m_scannedScroll->origin)
        return &view;
    for (const auto& child : view.m_subviews)
        if (auto found = movedScroller(*child))
            return found;
    return nullptr;
}

std::optional<Window::ScrollMove> Window::findScrollMove() const
{
    if (!m_tracksDamage || m_redrawAll || m_damaged || m_image.isNull() || !m_keptScene.isNull() || m_plane)
        return std::nullopt;
    const View* scroller = nullptr;
    for (const auto& child : m_subviews)
        if ((scroller = movedScroller(*child)))
            break;
    if (!scroller)
        return std::nullopt;
    const View& view = *scroller;
    // Its ancestors, outermost first, each placed by translation and drawing nothing over it but its subviews.
    std::vector<const View*> chain;
    for (const View* at = &view; at != this; at = at->m_superview.lock().get()) {
        if (!at)
            return std::nullopt;
        chain.insert(chain.begin(), at);
    }
    gfx::AffineTransform toWindow;
    std::optional<gfx::Rect> clip = gfx::Rect(0, 0, bounds().width(), bounds().height());
    for (const View* at : chain) {
        toWindow = at->presentedTransformToSuperview().concatenated(toWindow);
        if (!isTranslation(toWindow) || !at->rendersSubviewsInPlace() || at->m_borderWidth > 0
            || (at->m_clipsToBounds && at->m_cornerRadius > 0) || at->drawsContent() || !clip)
            return std::nullopt;
        if (at->m_clipsToBounds)
            clip = within(toWindow.apply(at->presentedBounds()), *clip);
    }
    if (!clip || !view.m_clipsToBounds || view.presentedBackgroundColor() != view.m_scannedScroll->background)
        return std::nullopt;
    const gfx::Rect area = *clip;
    const double s = m_scale;
    const gfx::Point by = view.presentedBounds().origin - view.m_scannedScroll->origin;
    bool wholePixels = isWholePixels(area.minX(), s) && isWholePixels(area.minY(), s) && isWholePixels(area.maxX(), s)
        && isWholePixels(area.maxY(), s) && isWholePixels(by.x, s) && isWholePixels(by.y, s);
    if (area != view.m_scannedScroll->area || !wholePixels || (by.x != 0 && by.y != 0)
        || std::fabs(by.x) >= area.width() || std::fabs(by.y) >= area.height())
        return std::nullopt;
    // What is drawn under it there, views before it and their subviews, fills all of the area with one colour
    // (so it looks the same moved), or does not reach it; each ancestor fills it whole with its background, if any.
    auto reaches = [&](const View& other) { return other.m_paintedExtent && within(*other.m_paintedExtent, area); };
    auto fillsArea = [&](const View& other) {
        auto background = other.presentedBackgroundColor();
        if (!background || background->alpha() <= 0)
            return true;
        return other.m_cornerRadius == 0 && containsWithin(other.convertRectTo(other.presentedBounds(), nullptr), area);
    };
    // A view that does not reach the area, or draws nothing there but fills of all of it, its subviews alike.
    std::function<bool(const View&)> fillsPlainly = [&](const View& other) {
        if (!reaches(other))
            return true;
        if (!drawnPlainly(other) || other.drawsContent() || other.m_borderWidth > 0 || other.coversBoundsOpaquely()
            || !isTranslation(other.presentedTransformToSuperview()) || !fillsArea(other)
            || (other.m_clipsToBounds
                && (other.m_cornerRadius > 0
                    || !containsWithin(other.convertRectTo(other.presentedBounds(), nullptr), area))))
            return false;
        return std::all_of(
            other.m_subviews.begin(), other.m_subviews.end(), [&](const auto& inner) { return fillsPlainly(*inner); });
    };
    // Along a vertical scroll, what else is drawn under its top or bottom rows only (a bar just above it, say)
    // keeps those rows out of the move: they are drawn again.
    double top = area.minY(), bottom = area.maxY();
    const View* parent = this;
    for (const View* at : chain) {
        if (at != &view && !fillsArea(*at))
            return std::nullopt;
        for (const auto& sibling : parent->m_subviews) {
            if (sibling.get() == at)
                break;
            if (fillsPlainly(*sibling))
                continue;
            auto under = within(*sibling->m_paintedExtent, area);
            if (!under || by.y == 0)
                return std::nullopt;
            if (under->minY() <= area.minY() && under->maxY() < area.maxY())
                top = std::max(top, under->maxY());
            else if (under->maxY() >= area.maxY() && under->minY() > area.minY())
                bottom = std::min(bottom, under->minY());
            else
                return std::nullopt;
        }
        parent = at;
    }
    top = std::ceil(top * s - 1e-6) / s;
    bottom = std::floor(bottom * s + 1e-6) / s;
    if (bottom - top <= std::fabs(by.y))
        return std::nullopt;
    return ScrollMove { &view, gfx::Rect(area.minX(), top, area.width(), bottom - top), by, area };
}

bool Window::moveScrolledPixels(const ScrollMove& move)
{
    const double s = m_scale;
    const int width = int(std::lround(move.area.width() * s)), height = int(std::lround(move.area.height() * s));
    const int dx = int(std::lround(move.by.x * s)), dy = int(std::lround(move.by.y * s));
    if (width <= 0 || height <= 0 || std::abs(dx) >= width || std::abs(dy) >= height)
        return false;
    bool moved = false;
    drawWindowPass([&](gfx::GraphicsContext& context) {
        moved = context.paintPixels(move.area, width, height, [&](const gfx::PixelArea& part) {
            if (part.x != 0 || part.y != 0 || part.width != width || part.height != height)
                return false;
            // Each row shows the old row `dy` below it, `dx` to the right: rows are taken in the order that reads
            // each old row before it is written over.
            const size_t bytes = size_t(width - std::abs(dx)) * 4;
            auto row = [&](int y) {
                std::memmove(part.pixels + std::ptrdiff_t(y) * part.bytesPerRow + std::max(0, -dx) * 4,
                    part.pixels + std::ptrdiff_t(y + dy) * part.bytesPerRow + std::max(0, dx) * 4, bytes);
            };
            if (dy >= 0) {
                for (int y = 0; y < height - dy; ++y)
                    row(y);
            } else {
                for (int y = height - 1; y >= -dy; --y)
                    row(y);
            }
            return true;
        });
    });
    return moved;
}

void Window::drawContents(gfx::GraphicsContext& context)
{
    if (&context == m_afterContext) {
        // The kept scene stands for everything drawn before the reader, the window's background included; a reader
        // over the whole window that nothing is drawn under, and that draws nothing of its own before its backdrop,
        // lays it itself or writes over it without a copy (one that does neither has its frame drawn whole).
        m_sceneLaying = SceneLaying::leftToReader;
        if (!leavesSceneTo(*m_afterReader))
            layKeptScene(context);
        for (auto& child : subviews())
            child->renderInContext(context, m_scale);
        return;
    }
    bool occluded = m_occluder && &context == m_occlusionContext;
    // Where a view's opaque background is filled anyway, the window's is not (a backdrop stops short of it, but for
    // the kept scene, which is drawn as the window's pass draws it where the view is drawn before its reader).
    const View* coverView = nullptr;
    // A scene kept reduced is drawn as a backdrop is: whole device pixels there are not whole pixels of the scene.
    auto cover = m_backdropStop && (&context != m_sceneContext || m_keptReducedOrigin) ? std::nullopt
                                                                                       : opaqueCover(&coverView);
    if (cover && m_backdropStop && !(coverView && drawnBefore(*coverView, *m_backdropStop)))
        cover.reset();
    if (&context == m_windowContext) {
        m_windowCover = cover;
        m_windowCoverView = coverView;
    }
    gfx::Rect repaint
        = &context == m_repaintContext ? m_repaintArea : gfx::Rect(0, 0, bounds().width(), bounds().height());
    bool hidden = (occluded && m_occludedArea.contains(m_repaintArea)) || (cover && cover->contains(repaint));
    if (!hidden) {
        // Out to the window's whole pixels: a last row or column the window covers only in part is filled whole,
        // so what is drawn there does not blend with what the last frame left.
        const gfx::Rect filled = toPixels(bounds(), m_scale);
        context.saveState();
        if (occluded)
            clipOutOccluder(context);
        if (cover)
            context.clipToPath(outsideOf(filled, *cover));
        context.setFillColor(backgroundColor().value_or(gfx::Color::black()));
        context.fillRect(filled);
        context.restoreState();
    }
    for (auto& child : subviews())
        child->renderInContext(context, m_scale);
}

void Window::holdBackShadows()
{
    ORV_ASSERT_MAIN_THREAD();
    m_holdsBackShadows = true;
}

void Window::castHeldBackShadows()
{
    ORV_ASSERT_MAIN_THREAD();
    m_holdsBackShadows = false;
    // The next render casts them from the layers' pixels as they are.
    m_shadowsToCast.insert(m_shadowsToCast.end(), m_heldBackShadows.begin(), m_heldBackShadows.end());
    m_heldBackShadows.clear();
    if (!m_shadowsToCast.empty())
        scheduleFrame();
}

void Window::setCanvas(gfx::Image canvas)
{
    ORV_ASSERT_MAIN_THREAD();
    m_image = std::move(canvas);
    m_redrawAll = true;
    m_needsFrame = true;
}

void Window::drawWindowPass(const std::function<void(gfx::GraphicsContext&)>& draw)
{
    gfx::ImageRenderer(bounds().size, m_scale, gfx::ImageOpacity::opaque)
        .redraw(m_image, [&](gfx::GraphicsContext& context) {
            m_windowContext = &context;
            draw(context);
            m_windowContext = nullptr;
            m_leftOut = nullptr;
            m_windowCover.reset();
            m_windowCoverView = nullptr;
        });
}

gfx::Image Window::render()
{
    // A first picture a producer fed since the last turn of the main queue shows in this frame, not the next.
    VideoLayerView::takeFedPictures(*this);
    layoutPass();
    m_lastMoved = gfx::Rect::null();
    gfx::Rect whole(0, 0, bounds().width(), bounds().height());
    int pixelWidth = int(std::ceil(whole.width() * m_scale - 1e-9));
    int pixelHeight = int(std::ceil(whole.height() * m_scale - 1e-9));
    bool reusable = m_tracksDamage && !m_image.isNull() && m_image.scale() == m_scale
        && m_image.pixelWidth() == pixelWidth && m_image.pixelHeight() == pixelHeight;
    // Every change to what the window shows asks it for a frame. When nothing did since the last render (a frame
    // asked for by a display link that moved nothing, a scene's idle clock, say), the tree is not scanned only to
    // find no damage: the last frame stands, as after a scan that found none.
    if (reusable && !m_changedSinceScan && !m_redrawAll && !m_detachedDamage && m_shadowsToCast.empty()) {
        m_pictureDamage.reset();
        m_otherDamage.reset();
        m_sceneDamage.reset();
        m_damageBesideReach.reset();
        m_sceneDamageKnown = true;
        m_sceneKept = false;
        m_lastRepainted = gfx::Rect::null();
        VideoLayerView::windowRendered(*this);
        return m_image;
    }
    m_changedSinceScan = false;
    m_damagedLayers.clear();
    m_occluders.clear();
    m_scrollMove = reusable ? findScrollMove() : std::nullopt;
    gfx::Rect area = collectDamage();

    // Shadows held back are cast first: the layers holding theirs then draw them.
    size_t shadowsOnly = m_shadowsToCast.size();
    m_damagedLayers.insert(m_damagedLayers.begin(), m_shadowsToCast.begin(), m_shadowsToCast.end());
    m_shadowsToCast.clear();
    // Layers first, inner ones before those holding them; a shadow cast anew widens what the window repaints.
    for (size_t i = 0; i < m_damagedLayers.size(); ++i) {
        auto view = m_damagedLayers[i].lock();
        if (!view)
            continue;
        auto changed = updateLayer(*view, i < shadowsOnly);
        if (changed) {
            unite(m_otherDamage, within(toPixels(*changed, m_scale), whole));
            m_sceneDamageKnown = false;
        }
        if (changed && area != whole) {
            auto grown = within(toPixels(area.isNull() ? *changed : area.unionWith(*changed), m_scale), whole);
            if (grown)
                area = grown->width() * grown->height() > largestRepaint * whole.width() * whole.height() ? whole
                                                                                                          : *grown;
        }
    }
    m_damagedLayers.clear();
    // A scroll's pixels are moved, and what it brings into view drawn beside what changed elsewhere, unless that
    // draws about as much as the whole window.
    std::vector<gfx::Rect> parts;
    if (m_scrollMove && area != whole && m_scrollExposed) {
        parts.push_back(*m_scrollExposed);
        if (!area.isNull() && area.intersects(parts[0]))
            parts[0] = parts[0].unionWith(area);
        else if (!area.isNull())
            parts.push_back(area);
        double drawn = 0;
        for (const auto& part : parts)
            drawn += part.width() * part.height();
        if (drawn > largestRepaint * whole.width() * whole.height())
            area = whole;
    }
    if (m_scrollMove && (area == whole || parts.empty() || !moveScrolledPixels(*m_scrollMove))) {
        m_scrollMove.reset();
        area = whole;
    }

    m_sceneKept = false;
    // Whatever draws into the window's image below but the pass over the kept scene leaves it holding another frame.
    const bool keptFrameShown = std::exchange(m_keptFrameShown, false) && reusable;
    bool keptDrawn = reusable && area == whole && renderOverKeptScene(keptFrameShown);
    bool planeDrawn = false;
    if (reusable && !area.isNull() && area != whole && !m_scrollMove) {
        if (auto plane = planeOccluder(area))
            planeDrawn = renderPicturePlane(*plane);
    }
    // A frame drawn otherwise that changed what lies over the picture leaves the overlay behind.
    if (!planeDrawn && m_plane
        && (!reusable || area == whole || (m_otherDamage && m_otherDamage->intersects(m_plane->area))))
        m_plane.reset();
    if (planeDrawn) {
        // The picture and what lies over it are in place.
    } else if (keptDrawn) {
        // What it drew is noted where it drew it.
    } else if (!reusable || area == whole) {
        // Drawn over the last frame's pixels, which are all covered: the window's image is made once.
        drawWindowPass([&](gfx::GraphicsContext& context) { drawContents(context); });
        m_lastRepainted = whole;
    } else if (m_scrollMove) {
        // Over the moved pixels, each part apart.
        m_lastRepainted = gfx::Rect::null();
        for (const auto& part : parts) {
            drawWindowPass([&](gfx::GraphicsContext& context) {
                context.clipToRect(part);
                repaint(context, part, occluderOver(part));
            });
            m_lastRepainted = m_lastRepainted.isNull() ? part : m_lastRepainted.unionWith(part);
        }
    } else if (area.isNull()) {
        m_lastRepainted = gfx::Rect::null();
        m_keptFrameShown = keptFrameShown;
    } else {
        // Only views whose painted area meets the damage draw, clipped to it, over the last frame.
        drawWindowPass([&](gfx::GraphicsContext& context) {
            context.clipToRect(toPixels(area, m_scale));
            repaint(context, area, occluderOver(area));
        });
        m_lastRepainted = area;
    }
    // A frame that drew what lies behind the backdrop otherwise leaves the kept scene behind; it is kept only while
    // a large backdrop is up.
    if (!keptDrawn && !m_sceneKept && !area.isNull())
        dropKeptScene();
    m_occluders.clear();
    m_lastMoved = m_scrollMove ? m_scrollMove->area : gfx::Rect::null();
    m_scrollMove.reset();
    m_needsFrame = false;
    VideoLayerView::windowRendered(*this);
    return m_image;
}

bool Window::backgroundHiddenBySubview(const View& view, const gfx::GraphicsContext& context) const
{
    // A backdrop stops at a view that may come before the subview; a rounded clip cuts both alike at the corners.
    if (m_backdropStop || view.m_subviews.empty() || (view.m_clipsToBounds && view.m_cornerRadius > 0))
        return false;
    auto placed = context.ctm();
    if (!isTranslation(placed))
        return false;
    // The whole pixels the fill touches within the clip, in the view's space.
    gfx::Rect filled = view.presentedBounds().intersection(context.clipBoundingBox());
    if (filled.isNull() || filled.isEmpty())
        return false;
    gfx::Rect pixels
        = toPixels(filled.offsetBy(placed.tx, placed.ty), context.baseScale()).offsetBy(-placed.tx, -placed.ty);
    for (const auto& child : view.m_subviews) {
        if (!drawnPlainly(*child) || !fillsSquareOpaquely(*child, child->coversBoundsOpaquely()))
            continue;
        auto toView = child->presentedTransformToSuperview();
        if (isTranslation(toView) && containsWithin(toView.apply(child->presentedBounds()), pixels))
            return true;
    }
    return false;
}

const Window::Occluder* Window::occluderOver(const gfx::Rect& area) const
{
    const Occluder* found = nullptr;
    for (const auto& occluder : m_occluders) {
        if (occluder.area.intersects(area))
            found = &occluder;
    }
    return found;
}

void Window::repaint(gfx::GraphicsContext& context, const gfx::Rect& area, const Occluder* picture)
{
    m_repaintContext = &context;
    // Whole pixels, a last row or column the window covers only in part among them where the area reaches it.
    m_repaintArea = toPixels(area, m_scale);
    m_occluder = picture ? picture->view : nullptr;
    if (picture)
        m_occludedArea = picture->area;
    m_occlusionContext = picture ? &context : nullptr;
    drawContents(context);
    m_repaintContext = nullptr;
    m_occlusionContext = nullptr;
    m_occluder = nullptr;
}

const Window::Occluder* Window::planeOccluder(const gfx::Rect& area) const
{
    if (!m_tracksDamage)
        return nullptr;
    // The picture the repaint takes.
    const Occluder* found = occluderOver(area);
    if (!found || !found->view->isVideoLayer() || (found->view->clipsToBounds() && found->view->cornerRadius() > 0))
        return nullptr;
    // New pictures in the picture's own place (a picture that moved is drawn as usual).
    if (m_pictureDamage && !containsWithin(found->area, *m_pictureDamage))
        return nullptr;
    // A view painting from what lies behind it shows each new picture through it: it is drawn again every frame.
    for (const auto& backdrop : m_backdropAreas) {
        if (backdrop.intersects(found->area))
            return nullptr;
    }
    // A rounded clip around the picture cuts its corners, which a copy of the picture would not.
    for (auto ancestor = found->view->superview(); ancestor; ancestor = ancestor->superview()) {
        if (ancestor->clipsToBounds() && ancestor->cornerRadius() > 0)
            return nullptr;
    }
    return found;
}

bool Window::renderPicturePlane(const Occluder& occluder)
{
    bool fresh = !m_plane || m_plane->view.lock().get() != occluder.view || m_plane->area != occluder.area
        || m_plane->scale != m_scale;
    if (fresh) {
        m_plane = std::make_unique<PicturePlane>();
        m_plane->view = occluder.view->weak_from_this();
        m_plane->area = occluder.area;
        m_plane->scale = m_scale;
    }
    std::optional<gfx::Rect> overlayChange = fresh
        ? std::optional<gfx::Rect>(occluder.area)
        : (m_otherDamage ? within(*m_otherDamage, occluder.area) : std::nullopt);
    if (overlayChange)
        drawOverlay(occluder, *overlayChange);
    // Inside the picture: the new picture and the overlay laid over it. Outside: what else changed, drawn as usual
    // but for the picture's area.
    std::optional<gfx::Rect> inside = m_pictureDamage;
    unite(inside, overlayChange);
    std::optional<gfx::Rect> outside;
    if (m_otherDamage && !containsWithin(occluder.area, *m_otherDamage))
        outside = m_otherDamage;
    if (!inside && !outside)
        return false;

    PicturePlane& plane = *m_plane;
    const double s = m_scale;
    gfx::ImageRenderer renderer(bounds().size, s, gfx::ImageOpacity::opaque);
    renderer.redraw(m_image, [&](gfx::GraphicsContext& context) {
        if (outside) {
            context.saveState();
            context.clipToRect(toPixels(*outside, m_scale));
            context.clipToPath(outsideOf(toPixels(bounds(), m_scale), plane.area));
            m_planeContext = &context;
            repaint(context, *outside, occluderOver(*outside));
            m_planeContext = nullptr;
            context.restoreState();
        }
        if (!inside)
            return;
        context.saveState();
        context.clipToRect(*inside);
        // The same paths as the last picture's while only the picture changed.
        const PicturePlane::Laid* paths
            = !overlayChange && plane.laid && plane.laid->inside == *inside ? &*plane.laid : nullptr;
        PicturePlane::Laid fresh;
        if (!paths) {
            fresh.inside = *inside;
            std::vector<gfx::Rect>& picture = fresh.picture;
            for (const auto& band : plane.seeThrough) {
                if (auto part = within(*inside, band))
                    picture.push_back(*part);
            }
            auto inPicture = [&](const gfx::Rect& rect) {
                return std::any_of(
                    picture.begin(), picture.end(), [&](const gfx::Rect& part) { return part.intersects(rect); });
            };
            // The overlay over it: the boxes its tiles hold, those along a row that meet end to end as one.
            auto tileAt = [&](double points) { return points * s / plane.tile; };
            int firstColumn = std::max(0, int(std::floor(tileAt(inside->minX() - plane.area.minX()))));
            int lastColumn
                = std::min(plane.columns - 1, int(std::ceil(tileAt(inside->maxX() - plane.area.minX()))) - 1);
            int firstRow = std::max(0, int(std::floor(tileAt(inside->minY() - plane.area.minY()))));
            int lastRow = std::min(plane.rows - 1, int(std::ceil(tileAt(inside->maxY() - plane.area.minY()))) - 1);
            // Laid only where the picture was put now or the overlay changed: elsewhere the screen holds the overlay
            // over the picture as it was, which where the overlay covers whole is the overlay alone.
            std::vector<gfx::Rect> laid = picture;
            if (overlayChange)
                laid.push_back(*overlayChange);
            gfx::BezierPath& held = fresh.held;
            bool& any = fresh.any;
            const double tilePoints = plane.tile / s;
            auto tileRect = [&](int row, int column) {
                return gfx::Rect { plane.area.minX() + column * tilePoints, plane.area.minY() + row * tilePoints,
                    tilePoints, tilePoints };
            };
            // Tiles the overlay covers whole keep their pixels on the screen unless the picture or the overlay was put
            // there now.
            PicturePlane::Box nothing;
            auto boxAt = [&](int row, int column) -> const PicturePlane::Box& {
                const auto& box = plane.held[size_t(row * plane.columns + column)];
                if (box.opaque && !inPicture(tileRect(row, column))
                    && !(overlayChange && tileRect(row, column).intersects(*overlayChange)))
                    return nothing;
                return box;
            };
            for (int row = firstRow; row <= lastRow; ++row) {
                for (int column = firstColumn; column <= lastColumn; ++column) {
                    const auto& box = boxAt(row, column);
                    if (box.empty())
                        continue;
                    int x1 = column * plane.tile + box.x1;
                    int run = column;
                    while (box.x1 == plane.tile && run + 1 <= lastColumn) {
                        const auto& next = boxAt(row, run + 1);
                        if (next.empty() || next.x0 != 0 || next.y0 != box.y0 || next.y1 != box.y1)
                            break;
                        ++run;
                        x1 = run * plane.tile + next.x1;
                        if (next.x1 != plane.tile)
                            break;
                    }
                    int x0 = column * plane.tile + box.x0, y0 = row * plane.tile + box.y0;
                    const gfx::Rect boxes { plane.area.minX() + x0 / s, plane.area.minY() + y0 / s, (x1 - x0) / s,
                        (box.y1 - box.y0) / s };
                    for (const auto& where : laid) {
                        if (auto part = within(boxes, where)) {
                            held.append(gfx::BezierPath::rect(*part));
                            any = true;
                        }
                    }
                    column = run;
                }
            }
            if (!overlayChange) {
                plane.laid = std::move(fresh);
                paths = &*plane.laid;
            } else {
                paths = &fresh;
            }
        }
        // Each band on its own: under one clip of them all, the clip's rectangles would be cut wherever the rows
        // beside them change (a thin column beside the middle in three), and each of them costs a painting's set-up.
        for (const auto& part : paths->picture) {
            context.saveState();
            context.clipToRect(part);
            context.concatenate(occluder.toWindow);
            occluder.view->drawPresentation(context);
            context.restoreState();
        }
        if (paths->any) {
            context.clipToPath(paths->held);
            if (!layOver(context, plane.overlay, plane.area))
                context.drawImage(plane.overlay, plane.area);
        }
        context.restoreState();
    });
    m_lastRepainted = inside && outside ? inside->unionWith(*outside) : inside ? *inside : *outside;
    return true;
}

void Window::drawOverlay(const Occluder& occluder, const gfx::Rect& area)
{
    PicturePlane& plane = *m_plane;
    plane.laid.reset();
    gfx::ImageRenderer renderer(plane.area.size, m_scale, gfx::ImageOpacity::transparent);
    renderer.redraw(plane.overlay, [&](gfx::GraphicsContext& context) {
        context.translate(-plane.area.minX(), -plane.area.minY());
        context.saveState();
        context.setBlendMode(gfx::BlendMode::clear);
        context.fillRect(area);
        context.restoreState();
        context.clipToRect(area);
        // As a repaint of the area the picture covers whole: what lies under it is not drawn, and the picture
        // itself is left out.
        m_overlayContext = &context;
        repaint(context, area, &occluder);
        m_overlayContext = nullptr;
    });

    // What each tile the change met holds now.
    const int width = plane.overlay.pixelWidth(), height = plane.overlay.pixelHeight();
    const int tile = PicturePlane::tile;
    int columns = (width + tile - 1) / tile, rows = (height + tile - 1) / tile;
    if (plane.columns != columns || plane.rows != rows) {
        plane.columns = columns;
        plane.rows = rows;
        plane.held.assign(size_t(columns * rows), PicturePlane::Box {});
    }
    const double s = m_scale;
    int x0 = std::max(0, int(std::floor((area.minX() - plane.area.minX()) * s)) / tile);
    int y0 = std::max(0, int(std::floor((area.minY() - plane.area.minY()) * s)) / tile);
    int x1 = std::min(columns - 1, (int(std::ceil((area.maxX() - plane.area.minX()) * s)) - 1) / tile);
    int y1 = std::min(rows - 1, (int(std::ceil((area.maxY() - plane.area.minY()) * s)) - 1) / tile);
    const std::uint8_t* pixels = plane.overlay.pixelBytes();
    const int stride = plane.overlay.bytesPerRow();
    for (int row = y0; row <= y1; ++row) {
        for (int column = x0; column <= x1; ++column) {
            int left = column * tile, across = std::min(width, left + tile) - left;
            int top = row * tile, down = std::min(height, top + tile) - top;
            // Premultiplied: a clear pixel is all zero, a covering one has all of alpha. One bit a column of the
            // tile, and the rows that hold any, for the pixels held and for those the picture shows through.
            std::uint32_t held = 0, shows = 0;
            int first = down, last = -1, firstShown = down, lastShown = -1;
            for (int y = 0; y < down; ++y) {
                const auto* line
                    = reinterpret_cast<const std::uint32_t*>(pixels + std::ptrdiff_t(top + y) * stride) + left;
                std::uint32_t inRow = 0, showsInRow = 0;
                for (int x = 0; x < across; ++x) {
                    inRow |= std::uint32_t(line[x] != 0) << x;
                    showsInRow |= std::uint32_t(line[x] < 0xff000000u) << x;
                }
                if (inRow) {
                    held |= inRow;
                    first = std::min(first, y);
                    last = y;
                }
                if (showsInRow) {
                    shows |= showsInRow;
                    firstShown = std::min(firstShown, y);
                    lastShown = y;
                }
            }
            PicturePlane::Box box;
            if (held) {
                box.x0 = std::uint8_t(std::countr_zero(held));
                box.x1 = std::uint8_t(32 - std::countl_zero(held));
                box.y0 = std::uint8_t(first);
                box.y1 = std::uint8_t(last + 1);
            }
            if (shows) {
                box.showX0 = std::uint8_t(std::countr_zero(shows));
                box.showX1 = std::uint8_t(32 - std::countl_zero(shows));
                box.showY0 = std::uint8_t(firstShown);
                box.showY1 = std::uint8_t(lastShown + 1);
            }
            box.opaque = !shows;
            plane.held[size_t(row * columns + column)] = box;
        }
    }
    // Where the picture shows: each row's runs of tiles it shows in, from the first tile's first such pixel to the
    // last one's last, over the rows any of the run's tiles shows in; a run that meets one of the row above end to
    // end and lies as it does is one band with it, whatever else either row holds (a thin column beside the picture
    // is one band down the picture's height, not one for each stretch of rows the middle's runs change).
    struct Run {
        int x0, x1, y0, y1; // In the overlay's pixels.
        size_t band;
    };
    plane.seeThrough.clear();
    std::vector<Run> above, runs;
    for (int row = 0; row < rows; ++row) {
        runs.clear();
        for (int column = 0; column < columns; ++column) {
            const auto& box = plane.held[size_t(row * columns + column)];
            if (box.opaque)
                continue;
            const int x0 = column * tile + box.showX0, x1 = column * tile + box.showX1;
            const int y0 = row * tile + box.showY0, y1 = row * tile + box.showY1;
            // Tiles that meet end to end, the picture showing to the edge of the first and from that of the next.
            if (!runs.empty() && runs.back().x1 == column * tile && box.showX0 == 0) {
                auto& run = runs.back();
                run = { run.x0, x1, std::min(run.y0, y0), std::max(run.y1, y1), 0 };
            } else {
                runs.push_back({ x0, x1, y0, y1, 0 });
            }
        }
        // Both rows' runs go left to right, so each run's match above, if any, is found walking on.
        size_t next = 0;
        for (auto& run : runs) {
            while (next < above.size() && above[next].x1 <= run.x0)
                ++next;
            if (next < above.size() && above[next].x0 == run.x0 && above[next].x1 == run.x1
                && above[next].y1 == row * tile && run.y0 == row * tile) {
                run.y0 = above[next].y0;
                run.band = above[next].band;
                auto& band = plane.seeThrough[run.band];
                band = { band.minX(), band.minY(), band.width(), (run.y1 - run.y0) / s };
                ++next;
                continue;
            }
            run.band = plane.seeThrough.size();
            plane.seeThrough.push_back({ plane.area.minX() + run.x0 / s, plane.area.minY() + run.y0 / s,
                (run.x1 - run.x0) / s, (run.y1 - run.y0) / s });
        }
        std::swap(above, runs);
    }
    for (auto& band : plane.seeThrough)
        band = within(band, plane.area).value_or(gfx::Rect {});
}

bool Window::leavesOutPicture(const View& view, const gfx::GraphicsContext& context) const
{
    return &context == m_overlayContext && &view == m_occluder;
}

bool Window::isHiddenByOccluder(const View& view, const gfx::GraphicsContext& context)
{
    if (!m_occluder || &context != m_occlusionContext)
        return false;
    if (&view == m_occluder) {
        m_occlusionContext = nullptr; // Reached: what follows lies over the picture.
        return false;
    }
    return !m_occluder->isDescendantOf(view) && occlusionOf(view, context) == Occlusion::whole;
}

Window::Occlusion Window::occlusionOf(const View& view, const gfx::GraphicsContext& context) const
{
    if (&context == m_afterContext)
        return &view != m_afterReader && m_afterReader->isDescendantOf(view) ? Occlusion::whole : Occlusion::none;
    if (!m_occluder || &context != m_occlusionContext || &view == m_occluder)
        return Occlusion::none;
    if (m_occludedArea.contains(m_repaintArea))
        return Occlusion::whole;
    if (!view.m_paintedExtent)
        return Occlusion::part;
    gfx::Rect met = view.m_paintedExtent->intersection(m_repaintArea);
    return met.isEmpty() || m_occludedArea.contains(met) ? Occlusion::whole : Occlusion::part;
}

bool Window::clipOutOccluder(gfx::GraphicsContext& context) const
{
    gfx::AffineTransform ctm = context.ctm();
    if (std::fabs(ctm.a - 1) > 1e-9 || std::fabs(ctm.d - 1) > 1e-9 || std::fabs(ctm.b) > 1e-9
        || std::fabs(ctm.c) > 1e-9)
        return false;
    context.clipToPath(outsideOf(m_repaintArea.offsetBy(-ctm.tx, -ctm.ty), m_occludedArea.offsetBy(-ctm.tx, -ctm.ty)));
    return true;
}

void Window::setNeedsFrame()
{
    m_needsFrame = true;
    m_redrawAll = true;
}

void Window::setTracksDamage(bool tracks)
{
    ORV_ASSERT_MAIN_THREAD();
    m_tracksDamage = tracks;
    m_redrawAll = true;
    m_needsFrame = true;
}

namespace {

// Whether `earlier` is drawn before `later` in a pass over the tree: an ancestor draws its own background first, and
// of two branches the one earlier among their common ancestor's subviews (a view under `later` counts as its branch).
bool drawnBefore(const View& earlier, const View& later)
{
    if (&earlier == &later)
        return false;
    auto parentOf = [](const View* view) { return view->superview().get(); };
    auto depthOf = [&](const View* view) {
        int depth = 0;
        for (view = parentOf(view); view; view = parentOf(view))
            ++depth;
        return depth;
    };
    // Both lifted to the same depth, then together up to the common ancestor's subviews.
    const View* first = &earlier;
    const View* second = &later;
    int firstDepth = depthOf(first), secondDepth = depthOf(second);
    for (; secondDepth > firstDepth; --secondDepth)
        second = parentOf(second);
    if (second == first)
        return true; // `later` lies under `earlier`.
    for (; firstDepth > secondDepth; --firstDepth)
        first = parentOf(first);
    if (first == second)
        return true;
    while (first && second && parentOf(first) != parentOf(second)) {
        first = parentOf(first);
        second = parentOf(second);
    }
    const View* parent = first && second ? parentOf(first) : nullptr;
    if (!parent)
        return false;
    for (const auto& each : parent->subviews()) {
        if (each.get() == first)
            return true;
        if (each.get() == second)
            return false;
    }
    return false;
}

}

bool Window::isOutsideRepaint(const View& view, const gfx::GraphicsContext& context) const
{
    // Drawn already.
    if (&view == m_leftOut && &context == m_windowContext)
        return true;
    // Over the kept scene only the reader, its subviews and what follows it are drawn; its ancestors draw only
    // their subviews.
    if (&context == m_afterContext)
        return drawnBefore(view, *m_afterReader) && !m_afterReader->isDescendantOf(view)
            && !view.isDescendantOf(*m_afterReader);
    // Into the kept scene only views that paint where it is drawn again.
    if (&context == m_sceneContext)
        return !view.m_paintedExtent || !view.m_paintedExtent->intersects(m_repaintArea);
    if (&context != m_repaintContext || m_backdropStop)
        return false;
    if (!view.m_paintedExtent || !view.m_paintedExtent->intersects(m_repaintArea))
        return true;
    // Beside the picture plane, views that paint only within the picture are left to it.
    return &context == m_planeContext && m_plane && containsWithin(m_plane->area, *view.m_paintedExtent);
}

gfx::Image Window::renderBackdrop(const View& stop, double scale, const gfx::Rect& area)
{
    if (m_backdropStop)
        return {};
    m_backdropStop = &stop;
    m_backdropReached = false;
    gfx::ImageRenderer renderer(area.size, scale > 0 ? scale : m_scale, gfx::ImageOpacity::opaque);
    auto image = renderer.image([&](gfx::GraphicsContext& context) {
        // Drawn smaller to be blurred, pictures need no filter.
        context.setSamplesImagesCoarsely(scale > 0 && scale < m_scale);
        context.translate(-area.minX(), -area.minY());
        drawContents(context);
    });
    m_backdropStop = nullptr;
    m_backdropReached = false;
    return image;
}

bool Window::holdsBackdropInPlace(const gfx::GraphicsContext& context, const gfx::Rect& area, const View& reader) const
{
    if (m_backdropStop || &context != m_windowContext || m_occluder)
        return false;
    // Under a view drawn later, the window's background was left out, and last frame's pixels are still there.
    if (m_windowCover && m_windowCover->intersects(area)
        && !(m_windowCoverView && drawnBefore(*m_windowCoverView, reader)))
        return false;
    gfx::Rect drawn
        = &context == m_repaintContext ? m_repaintArea : gfx::Rect(0, 0, bounds().width(), bounds().height());
    return containsWithin(drawn, area);
}

bool Window::canKeepSceneBehind(const View& reader) const
{
    if (!m_tracksDamage || &reader != m_scanBackdrop || !reader.m_paintedExtent)
        return false;
    // Only a backdrop over most of the window is worth a scene of the window's size.
    const gfx::Rect& painted = *reader.m_paintedExtent;
    if (painted.width() * painted.height() <= largestRepaint * bounds().width() * bounds().height())
        return false;
    // Its ancestors draw nothing over their subviews (a border) and no group around them, so that the pass from the
    // reader on draws, over the scene, just what a whole pass draws from there.
    for (auto ancestor = reader.superview(); ancestor && ancestor.get() != this; ancestor = ancestor->superview()) {
        if (!drawnPlainly(*ancestor) || ancestor->m_borderWidth > 0 || (ancestor->m_layer && ancestor->m_layer->active))
            return false;
    }
    return true;
}

void Window::keepSceneBehind(gfx::GraphicsContext& context, const View& reader)
{
    // Only the window's whole pass, with every pixel behind the reader in place, keeps it; the pass over the kept
    // scene has it kept already.
    gfx::Rect whole(0, 0, bounds().width(), bounds().height());
    if (&context == m_afterContext || !canKeepSceneBehind(reader) || !holdsBackdropInPlace(context, whole, reader))
        return;
    const int width = int(std::ceil(whole.width() * m_scale - 1e-9));
    const int height = int(std::ceil(whole.height() * m_scale - 1e-9));
    auto all = [&](const gfx::PixelArea& area) {
        return area.x == 0 && area.y == 0 && area.width == width && area.height == height;
    };
    // All of the window's pixels, a last row or column it covers only in part among them.
    const gfx::Rect pixels(0, 0, width / m_scale, height / m_scale);
    gfx::ImageRenderer renderer(whole.size, m_scale, gfx::ImageOpacity::opaque);
    context.saveState();
    context.concatenate(context.ctm().inverted());
    bool kept = context.paintPixels(pixels, width, height, [&](const gfx::PixelArea& from) {
        if (!all(from))
            return false;
        bool copied = false;
        renderer.redraw(m_keptScene, [&](gfx::GraphicsContext& into) {
            copied = into.paintPixels(pixels, width, height, [&](const gfx::PixelArea& to) {
                if (!all(to))
                    return false;
                for (int y = 0; y < height; ++y)
                    std::memcpy(to.pixels + std::ptrdiff_t(y) * to.bytesPerRow,
                        from.pixels + std::ptrdiff_t(y) * from.bytesPerRow, size_t(width) * 4);
                return true;
            });
        });
        return copied;
    });
    context.restoreState();
    m_sceneKept = kept;
    if (!kept) {
        dropKeptScene();
        return;
    }
    m_keptReducedOrigin.reset();
    m_keptReader = reader.weak_from_this();
    sceneChanged(std::nullopt);
}

void Window::keepReducedSceneBehind(
    const gfx::GraphicsContext& context, const View& reader, gfx::Image drawing, gfx::Point origin)
{
    if (m_backdropStop || &context != m_windowContext || drawing.isNull() || !canKeepSceneBehind(reader)
        || !leavesSceneTo(reader))
        return;
    m_keptScene = std::move(drawing);
    m_keptReducedOrigin = origin;
    m_keptReader = reader.weak_from_this();
    m_sceneKept = true;
    sceneChanged(std::nullopt);
}

bool Window::livePictureBehind(const View& reader, const gfx::Rect& area) const
{
    // Every shown video layer drawn before the reader, by where it lies in the window.
    std::vector<std::pair<const View*, gfx::AffineTransform>> stack { { this, {} } };
    while (!stack.empty()) {
        auto [view, toWindow] = stack.back();
        stack.pop_back();
        if (view == &reader || view->isHidden() || view->alpha() <= 0)
            continue;
        if (view != this && view->isVideoLayer() && drawnBefore(*view, reader)
            && toWindow.apply(view->presentedBounds()).intersects(area))
            return true;
        for (const auto& child : view->subviews())
            stack.push_back({ child.get(), child->presentedTransformToSuperview().concatenated(toWindow) });
    }
    return false;
}

void Window::dropKeptScene()
{
    if (!m_keptScene.isNull())
        sceneChanged(std::nullopt);
    m_keptScene = {};
    m_keptReducedOrigin.reset();
    m_keptReader.reset();
    m_keptFrameShown = false;
}

void Window::sceneChanged(std::optional<std::vector<gfx::Rect>> where)
{
    ++m_sceneVersion;
    m_sceneChanges = std::move(where);
}

std::optional<std::vector<gfx::Rect>> Window::keptSceneChangesSince(std::uint64_t version) const
{
    if (version == m_sceneVersion)
        return std::vector<gfx::Rect> {};
    if (version + 1 == m_sceneVersion)
        return m_sceneChanges;
    return std::nullopt;
}

const gfx::Image* Window::takeKeptScene(const gfx::GraphicsContext& context, const View& reader)
{
    if (&context != m_afterContext || &reader != m_afterReader || m_sceneLaying != SceneLaying::leftToReader)
        return nullptr;
    m_sceneLaying = SceneLaying::taken;
    return &m_keptScene;
}

void Window::layKeptScene(gfx::GraphicsContext& context)
{
    if (&context != m_afterContext || m_sceneLaying == SceneLaying::laid || m_sceneLaying == SceneLaying::refused)
        return;
    if (m_keptReducedOrigin) {
        m_sceneLaying = SceneLaying::refused;
        return;
    }
    m_sceneLaying = SceneLaying::laid;
    // Its pixels as they are, a last row the window covers only in part and so not wholly opaque included.
    context.saveState();
    context.concatenate(context.ctm().inverted());
    context.setBlendMode(gfx::BlendMode::copy);
    context.drawImageOnPixels(m_keptScene, { 0, 0 });
    context.restoreState();
}

const View* Window::dimOver(const View& reader) const
{
    auto parent = reader.superview();
    if (!parent || !reader.m_subviews.empty() || reader.m_borderWidth > 0)
        return nullptr;
    const auto& siblings = parent->m_subviews;
    auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& each) { return each.get() == &reader; });
    if (at == siblings.end() || at + 1 == siblings.end())
        return nullptr;
    const View& dim = **(at + 1);
    // A plain view draws only its background.
    if (typeid(dim) != typeid(View) || !drawnPlainly(dim) || !dim.m_subviews.empty() || dim.m_borderWidth > 0
        || dim.m_cornerRadius != 0 || dim.presentedBounds() != reader.presentedBounds())
        return nullptr;
    auto colour = dim.presentedBackgroundColor();
    auto placed = dim.presentedTransformToSuperview(), readerPlaced = reader.presentedTransformToSuperview();
    if (!colour || colour->alpha() <= 0 || !isTranslation(placed) || !isTranslation(readerPlaced)
        || placed.tx != readerPlaced.tx || placed.ty != readerPlaced.ty)
        return nullptr;
    return &dim;
}

void Window::leaveOut(const gfx::GraphicsContext& context, const View& view)
{
    if (&context == m_windowContext)
        m_leftOut = &view;
}

bool Window::renderOverKeptScene(bool overLastFrame)
{
    auto reader = m_keptReader.lock();
    // A reduced scene is the reader's to match against what it reads; one at the window's scale is the window's size.
    if (!reader || m_keptScene.isNull() || !m_sceneDamageKnown || !canKeepSceneBehind(*reader)
        || (!m_keptReducedOrigin
            && (m_keptScene.scale() != m_scale || m_keptScene.pixelWidth() != m_image.pixelWidth()
                || m_keptScene.pixelHeight() != m_image.pixelHeight())))
        return false;
    const gfx::Point sceneOrigin = m_keptReducedOrigin.value_or(gfx::Point {});
    const double sceneScale = m_keptScene.scale();
    gfx::ImageRenderer renderer(m_keptScene.size(), sceneScale, gfx::ImageOpacity::opaque);
    // What changed behind the reader is drawn into the scene as a backdrop of it is drawn, clipped to the change out
    // to whole pixels: the window's background fills a last row or column it covers only in part whole, so nothing
    // of an earlier frame stays in the scene there.
    const int width = m_image.pixelWidth(), height = m_image.pixelHeight();
    const double s = m_scale;
    const gfx::Rect whole(0, 0, width / s, height / s);
    // A reduced scene takes the change out to its own whole pixels, and draws all of it, an opaque picture's area
    // as any other (it need not fall on the scene's pixels).
    std::optional<gfx::Rect> damage
        = m_sceneDamage ? within(toPixels(*m_sceneDamage, m_keptReducedOrigin ? sceneScale : s), whole) : std::nullopt;
    if (damage) {
        renderer.redraw(m_keptScene, [&](gfx::GraphicsContext& context) {
            // As the backdrop it stands for was drawn.
            context.setSamplesImagesCoarsely(m_keptReducedOrigin.has_value());
            context.translate(-sceneOrigin.x, -sceneOrigin.y);
            context.clipToRect(*damage);
            m_backdropStop = reader.get();
            m_backdropReached = false;
            m_sceneContext = &context;
            // As a repaint over the last frame: what an opaque picture there hides is not drawn.
            repaint(context, *damage, m_keptReducedOrigin ? nullptr : occluderOver(*damage));
            m_sceneContext = nullptr;
            m_backdropStop = nullptr;
            m_backdropReached = false;
        });
        sceneChanged(std::vector<gfx::Rect> { *damage });
    }
    // Over the last frame the reader drew from the scene, only what can show a change is drawn again: what changed
    // in the scene and as far around it as the reader's blur reaches, and what changed in all that is drawn over it;
    // elsewhere the window's pixels hold just what this frame would draw. The area is out to whole pixels, the last
    // row or column the window covers only in part among them.
    std::optional<gfx::Rect> redraw = whole;
    if (overLastFrame) {
        redraw = m_damageBesideReach ? within(toPixels(*m_damageBesideReach, s), whole) : std::nullopt;
        const double reach = std::max(0.0, reader->backdropReach());
        if (damage)
            unite(redraw, within(toPixels(damage->insetBy(-reach, -reach), s), whole));
    }
    if (!redraw) {
        m_lastRepainted = gfx::Rect::null();
        m_keptFrameShown = true;
        return true;
    }
    // Then the scene is laid on the window and the reader, which reads it in place, and all after it drawn over it.
    auto pass = [&](const gfx::Rect& area) {
        drawWindowPass([&](gfx::GraphicsContext& context) {
            if (area != whole)
                context.clipToRect(area);
            m_afterContext = &context;
            m_afterReader = reader.get();
            drawContents(context);
            m_afterContext = nullptr;
            m_afterReader = nullptr;
        });
        return std::exchange(m_sceneLaying, SceneLaying::laid);
    };
    SceneLaying laying = pass(*redraw);
    // A reader that would have a reduced scene laid leaves the frame unfinished: it is drawn whole instead.
    if (laying == SceneLaying::refused) {
        dropKeptScene();
        return false;
    }
    // A reader that drew otherwise than from the scene may not draw alike everywhere: its frame is drawn whole.
    if (laying == SceneLaying::laid && *redraw != whole) {
        redraw = whole;
        laying = pass(whole);
    }
    // A reader left to lay the scene that did not draw leaves the frame unfinished: it is drawn whole instead.
    if (laying == SceneLaying::leftToReader || laying == SceneLaying::refused) {
        dropKeptScene();
        return false;
    }
    m_keptFrameShown = laying == SceneLaying::taken;
    m_lastRepainted = *redraw == whole ? gfx::Rect(0, 0, bounds().width(), bounds().height()) : *redraw;
    return true;
}

bool Window::backdropReached(const View& view)
{
    if (!m_backdropStop)
        return false;
    if (&view == m_backdropStop)
        m_backdropReached = true;
    return m_backdropReached;
}

void Window::tick(double now)
{
    ORV_ASSERT_MAIN_THREAD();
    m_currentTime = std::max(m_currentTime, now);
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    std::vector<View*> stack { this };
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        for (auto& recognizer : view->gestureRecognizers())
            recognizers.push_back(recognizer);
        for (auto& child : view->subviews())
            stack.push_back(child.get());
    }
    for (auto& recognizer : recognizers) {
        auto before = recognizer->state();
        recognizer->handleTime(m_currentTime);
        if (recognizer->hasClaimedTouches() && before == GestureState::possible) {
            for (auto& [identifier, tracked] : m_touches) {
                bool mine = std::any_of(tracked.recognizers.begin(), tracked.recognizers.end(),
                    [&](auto& weak) { return weak.lock() == recognizer; });
                if (mine && recognizer->cancelsTouchesInView())
                    cancelTouchInView(tracked.touch);
            }
        }
    }
    AnimationEngine::shared().advance(m_currentTime);
}

bool Window::needsFrame() const
{
    return m_needsFrame || AnimationEngine::shared().isActive();
}

void Window::touchDown(int identifier, gfx::Point point)
{
    deliver(identifier, TouchPhase::began, point);
}
void Window::touchMove(int identifier, gfx::Point point)
{
    deliver(identifier, TouchPhase::moved, point);
}
void Window::touchUp(int identifier, gfx::Point point)
{
    deliver(identifier, TouchPhase::ended, point);
}

void Window::touchCancel(int identifier)
{
    auto it = m_touches.find(identifier);
    if (it != m_touches.end())
        deliver(identifier, TouchPhase::cancelled, it->second.touch.locationInWindow);
}

void Window::tap(gfx::Point point)
{
    int identifier = 1;
    while (m_touches.count(identifier))
        ++identifier;
    touchDown(identifier, point);
    touchUp(identifier, point);
}

bool Window::scrollWheel(gfx::Point point, gfx::Point by)
{
    ORV_ASSERT_MAIN_THREAD();
    layoutPass();
    for (auto view = hitTest(point); view; view = view->superview())
        if (view->handleWheel(by))
            return true;
    return false;
}

void Window::deliver(int identifier, TouchPhase phase, gfx::Point point)
{
    ORV_ASSERT_MAIN_THREAD();
    layoutPass();
    if (phase == TouchPhase::began) {
        if (m_touches.count(identifier))
            deliver(identifier, TouchPhase::cancelled, m_touches[identifier].touch.locationInWindow);
        auto hit = hitTest(point);
        if (!hit)
            return;
        TrackedTouch tracked;
        tracked.touch.identifier = identifier;
        tracked.touch.phase = phase;
        tracked.touch.locationInWindow = point;
        tracked.touch.previousLocationInWindow = point;
        tracked.touch.timestamp = m_currentTime;
        tracked.touch.view = hit;
        // Taps in a row: within the double-tap interval and a short distance of the last lift, on the same view.
        bool repeat = m_lastLift.time >= 0 && m_currentTime - m_lastLift.time <= 0.35
            && std::hypot(point.x - m_lastLift.location.x, point.y - m_lastLift.location.y) <= 30
            && m_lastLift.view.lock() == hit;
        tracked.touch.tapCount = repeat ? m_lastLift.tapCount + 1 : 1;
        bool controlTakesTaps = hit->takesTapsFromAncestorRecognizers();
        for (auto view = hit; view; view = view->superview()) {
            for (auto& recognizer : view->gestureRecognizers()) {
                bool ancestorTap = view != hit && dynamic_cast<TapGestureRecognizer*>(recognizer.get());
                if (recognizer->isEnabled() && !(controlTakesTaps && ancestorTap))
                    tracked.recognizers.push_back(recognizer);
            }
        }
        m_touches[identifier] = std::move(tracked);
    }

    auto it = m_touches.find(identifier);
    if (it == m_touches.end())
        return;
    TrackedTouch& tracked = it->second;
    tracked.touch.previousLocationInWindow = tracked.touch.locationInWindow;
    tracked.touch.locationInWindow = point;
    tracked.touch.phase = phase;
    tracked.touch.timestamp = m_currentTime;
    Touch touch = tracked.touch;

    bool claimed = false;
    for (auto& weak : tracked.recognizers) {
        if (auto recognizer = weak.lock()) {
            recognizer->handleTouch(touch);
            if (recognizer->hasClaimedTouches() && recognizer->cancelsTouchesInView())
                claimed = true;
        }
    }

    auto view = touch.view.lock();
    if (claimed && m_touches.count(identifier)) {
        cancelTouchInView(m_touches[identifier].touch);
    } else if (view && m_touches.count(identifier) && m_touches[identifier].deliveredToView) {
        std::vector<Touch> touches { touch };
        switch (phase) {
        case TouchPhase::began:
            view->touchesBegan(touches);
            break;
        case TouchPhase::moved:
        case TouchPhase::stationary:
            view->touchesMoved(touches);
            break;
        case TouchPhase::ended:
            view->touchesEnded(touches);
            break;
        case TouchPhase::cancelled:
            view->touchesCancelled(touches);
            break;
        }
    }
    if (phase == TouchPhase::ended)
        m_lastLift = { point, m_currentTime, touch.tapCount, touch.view };
    if (phase == TouchPhase::ended || phase == TouchPhase::cancelled)
        m_touches.erase(identifier);
}

void Window::cancelTouchInView(const Touch& touch)
{
    auto it = m_touches.find(touch.identifier);
    if (it == m_touches.end() || !it->second.deliveredToView)
        return;
    it->second.deliveredToView = false;
    Touch cancelled = it->second.touch;
    cancelled.phase = TouchPhase::cancelled;
    if (auto view = cancelled.view.lock())
        view->touchesCancelled({ cancelled });
}

void Window::viewWillDetach(View& view)
{
    if (view.m_paintedExtent) {
        // Noted on the scroll view it lay in, if any, whose scan knows whether its pixels moved.
        auto scroller = view.superview();
        while (scroller && !scroller->scrollsContent())
            scroller = scroller->superview();
        auto& into = scroller ? scroller->m_detachedInside : m_detachedDamage;
        into = into ? into->unionWith(*view.m_paintedExtent) : *view.m_paintedExtent;
        if (scroller)
            scheduleFrame();
        // The layers it lay in rasterise that area again.
        for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
            if (ancestor->m_layer)
                unite(ancestor->m_layer->damage, view.m_paintedExtent);
        }
    }
    if (auto responder = m_firstResponder.lock(); responder && responder->isDescendantOf(view))
        resignFirstResponder(*responder);
    for (auto it = m_touches.begin(); it != m_touches.end();) {
        auto touchView = it->second.touch.view.lock();
        if (touchView && touchView->isDescendantOf(view)) {
            Touch cancelled = it->second.touch;
            cancelled.phase = TouchPhase::cancelled;
            for (auto& weak : it->second.recognizers) {
                if (auto recognizer = weak.lock())
                    recognizer->handleTouch(cancelled);
            }
            if (it->second.deliveredToView)
                touchView->touchesCancelled({ cancelled });
            it = m_touches.erase(it);
        } else {
            ++it;
        }
    }
}

bool Window::textInput(const std::string& text)
{
    auto responder = firstResponder();
    return responder && responder->handleTextInput(text);
}

bool Window::keyInput(std::string_view keyName)
{
    auto responder = firstResponder();
    return responder && responder->handleKeyInput(keyName);
}

bool Window::markedTextInput(const std::string& text)
{
    auto responder = firstResponder();
    return responder && responder->handleMarkedText(text);
}

bool Window::isTextInputActive() const
{
    auto responder = firstResponder();
    return responder && responder->acceptsTextInput();
}

bool Window::makeFirstResponder(View& view)
{
    auto current = m_firstResponder.lock();
    if (current.get() == &view)
        return true;
    if (current && !resignFirstResponder(*current))
        return false;
    m_firstResponder = view.weak_from_this();
    view.didBecomeFirstResponder();
    return true;
}

bool Window::resignFirstResponder(View& view)
{
    if (m_firstResponder.lock().get() != &view)
        return true;
    m_firstResponder.reset();
    view.didResignFirstResponder();
    return true;
}

}
