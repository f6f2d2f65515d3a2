// The damage scan: where each view paints now, and what the next render must repaint.

#include "platform/ui/WindowInternal.h"

#include "platform/ui/LayerCache.h"
#include "platform/ui/VideoLayerView.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

using windowing::addPart;
using windowing::drawnPlainly;
using windowing::fillsSquareOpaquely;
using windowing::isTranslation;
using windowing::isWholePixels;
using windowing::largestRepaint;
using windowing::toPixels;
using windowing::unite;
using windowing::within;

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
    // What the scroll brings into view, and the strips of the scroll view's area drawn again apart from the rest of
    // the damage: rows kept out of the move, and where views drawn over it lie on the moved pixels (a bar's rim).
    std::vector<gfx::Rect> strips;
    bool insideScroller { false };
    bool pastScroller { false };
    bool overScroller { false }; // Inside a view drawn over the scroll view whose strip is noted already.
    std::vector<gfx::Rect> changes; // Beside a scroll, the damage above one by one.
};

namespace {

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

// A view marked changed whose pixels are the same as in the last frame but for a move of `by` back: only its place,
// alpha or bounds origin was set, to what it was (layout run on a view that draws nothing of its own but what its
// look says).
bool keepsItsPixels(const View& view, const gfx::AffineTransform& toWindow, const std::optional<gfx::Rect>& before,
    const std::optional<gfx::Point>& placeBefore, double alphaBefore, gfx::Point originBefore, bool laidOut,
    bool drawsContent, bool lookChanged, bool newPicture, gfx::Point by)
{
    return !lookChanged && !newPicture && (!laidOut || !drawsContent) && before && placeBefore
        && isTranslation(toWindow) && near(toWindow.tx, placeBefore->x - by.x)
        && near(toWindow.ty, placeBefore->y - by.y) && view.presentedAlpha() == alphaBefore
        && view.presentedBounds().origin == originBefore;
}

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
    view.m_subtreeDamaged = false;
    view.m_scannedClip.reset();
    view.m_scanEffects = true;
    view.m_subtreeExtent.reset();
    view.m_scanMovable = false;
    view.m_scanOccluders.clear();
    view.m_scanReaches.clear();
    view.m_scanShift = {};
    for (auto& child : view.m_subviews)
        forgetPaintedAreas(*child);
}

std::optional<gfx::Rect> Window::scanDamage(View& view, const gfx::AffineTransform& parentToWindow,
    const std::optional<gfx::Rect>& clip, bool ancestorDamaged, bool displaced, DamageScan& scan)
{
    // A subtree where nothing changed since the last scan is passed by, leaving what it left then.
    if (!view.m_subtreeDamaged && !displaced && clip && !view.m_hidden && view.presentedAlpha() > 0) {
        auto toWindow = view.presentedTransformToSuperview().concatenated(parentToWindow);
        if (isTranslation(toWindow)) {
            const gfx::Point place { toWindow.tx, toWindow.ty };
            const auto& before = view.m_paintedExtent;
            // Where it lay, under the same clip, leaving nothing but its pixels, and clear of pixels a scroll moves.
            bool same = view.m_scannedPlace == place && view.m_scannedClip == clip && !view.m_scanEffects
                && !(scan.move && (scan.insideScroller || (before && within(*before, scan.move->area))));
            // Or nothing of it shown last time, nor now wherever it went (a row of a grid scrolled out of view).
            bool outside = !before && view.m_subtreeExtent && !within(toWindow.apply(*view.m_subtreeExtent), *clip);
            if (same || outside) {
                view.m_scannedPlace = place;
                view.m_scannedClip = clip;
                return before;
            }
            // Or moved with the scroll as a whole, all of it shown before and now: what it painted and left the
            // window moved with the pixels; its subviews are told when a scan or a render reaches them.
            if (scan.move && scan.insideScroller && view.m_scanMovable && before && view.m_scannedPlace
                && view.m_subtreeExtent && view.m_scannedClip == clip) {
                const gfx::Point by = scan.move->by;
                const gfx::Point shift { -by.x, -by.y };
                const gfx::Rect now = toWindow.apply(*view.m_subtreeExtent);
                if (near(place.x, view.m_scannedPlace->x + shift.x) && near(place.y, view.m_scannedPlace->y + shift.y)
                    && windowing::containsWithin(*clip, now)
                    && windowing::containsWithin(*clip, now.offsetBy(by.x, by.y))) {
                    view.m_paintedExtent = before->offsetBy(shift.x, shift.y);
                    view.m_scannedPlace = place;
                    view.m_scanShift = view.m_scanShift + shift;
                    for (auto& occluder : view.m_scanOccluders) {
                        occluder.area = occluder.area.offsetBy(shift.x, shift.y);
                        occluder.toWindow.tx += shift.x;
                        occluder.toWindow.ty += shift.y;
                        m_occluders.push_back({ occluder.view, occluder.area, occluder.toWindow });
                    }
                    for (auto& [influence, painted] : view.m_scanReaches) {
                        influence = influence.offsetBy(shift.x, shift.y);
                        painted = painted.offsetBy(shift.x, shift.y);
                        scan.reaches.push_back({ influence, painted });
                    }
                    return view.m_paintedExtent;
                }
            }
        }
    }
    ++m_scanVisits;
    // Mirrors what the render pass draws: presented values, hidden and transparent views skipped, clipping.
    bool damaged = view.m_damaged;
    bool lookDamaged = view.m_lookDamaged;
    const bool beforeBackdrop = !scan.backdrop;
    std::optional<gfx::Rect> before = view.m_paintedExtent;
    std::optional<gfx::Rect> painted;
    std::optional<gfx::Point> placed;
    std::optional<View::ScannedScroll> scrolled;
    bool overScroller = false;
    const bool isScroller = scan.move && scan.move->view == &view;
    if (auto left = std::exchange(view.m_detachedInside, std::nullopt)) {
        // What left its content, where the scroll took the pixels it drew.
        if (scan.move && (isScroller || scan.insideScroller))
            left = movedWith(left, scan.move->area, scan.move->by);
        unite(scan.damage, left);
        unite(scan.otherDamage, left);
        unite(scan.sceneDamage, left);
        if (left && scan.move)
            scan.changes.push_back(*left);
    }
    bool isLayer = false;
    // What the subtree leaves the window beside its pixels, for a later scan that passes it by.
    bool effects = false;
    bool movable = !view.scrollsContent();
    if (view.m_hidden || view.presentedAlpha() <= 0 || !clip) {
        for (auto& child : view.m_subviews)
            forgetPaintedAreas(*child);
        view.m_layer.reset();
        view.m_scanShift = {};
        view.m_scanOccluders.clear();
        view.m_scanReaches.clear();
    } else {
        // What was noted of the subviews is brought to where a scroll moved them before they are scanned.
        view.settleScanShift();
        const size_t occludersBefore = m_occluders.size(), reachesBefore = scan.reaches.size(),
                     backdropsBefore = scan.backdrops.size();
        auto toWindow = view.presentedTransformToSuperview().concatenated(parentToWindow);
        if (isTranslation(toWindow))
            placed = gfx::Point { toWindow.tx, toWindow.ty };
        if (view.scrollsContent())
            if (auto area = within(toWindow.apply(view.presentedBounds()), *clip))
                scrolled
                    = View::ScannedScroll { view.presentedBounds().origin, *area, view.presentedBackgroundColor() };
        if (!displaced) {
            if (isScroller) {
                // Its own drawing, its background over its fixed frame, looks the same; what it shows moved with the
                // pixels, and its subviews say for themselves what changed beside that.
                damaged = false;
                lookDamaged = false;
            } else if (damaged) {
                if (keepsItsPixels(view, toWindow, before, view.m_scannedPlace, view.m_scannedAlpha,
                        view.m_scannedOrigin, view.m_laidOut, view.drawsContent(), lookDamaged, view.m_recompositeOnly,
                        scan.insideScroller ? scan.move->by : gfx::Point {}))
                    damaged = false;
            } else if (scan.move && scan.pastScroller && !ancestorDamaged && !scan.overScroller) {
                // Drawn over the scroll view: its pixels there moved with what scrolls. Where it lies on the moved
                // area and where its pixels went are drawn again, not all it covers (a bar beside the scroll view
                // reaches over its edge only by its rim); its subviews say for themselves what changed beside that.
                if (auto over = before ? within(*before, scan.move->area) : std::nullopt) {
                    overScroller = true;
                    scan.overScroller = true;
                    auto went = movedWith(over, scan.move->area, scan.move->by);
                    if (went && went->intersects(*over))
                        over = over->unionWith(*went);
                    else if (went)
                        scan.strips.push_back(*went);
                    scan.strips.push_back(*over);
                }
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
        if (overScroller)
            scan.overScroller = false;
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
        effects = candidate || displaced || childrenDisplaced || m_occluders.size() != occludersBefore
            || scan.reaches.size() != reachesBefore || scan.backdrops.size() != backdropsBefore
            || std::any_of(
                view.m_subviews.begin(), view.m_subviews.end(), [](const auto& child) { return child->m_scanEffects; });
        movable = movable && !candidate && !displaced && !childrenDisplaced && !view.m_maskView
            && scan.backdrops.size() == backdropsBefore
            && std::all_of(scan.reaches.begin() + std::ptrdiff_t(reachesBefore), scan.reaches.end(),
                [](const DamageScan::Reach& reach) { return !reach.backdrop; })
            && std::all_of(
                view.m_subviews.begin(), view.m_subviews.end(), [](const auto& child) { return child->m_scanMovable; });
        view.m_scanOccluders.clear();
        view.m_scanReaches.clear();
        if (movable) {
            for (size_t i = occludersBefore; i < m_occluders.size(); ++i)
                view.m_scanOccluders.push_back({ m_occluders[i].view, m_occluders[i].area, m_occluders[i].toWindow });
            for (size_t i = reachesBefore; i < scan.reaches.size(); ++i)
                view.m_scanReaches.emplace_back(scan.reaches[i].influence, scan.reaches[i].painted);
        }
    }
    view.m_scanMovable = movable;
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
        std::optional<gfx::Rect> movedCopy;
        if (scan.move && scan.insideScroller)
            changedBefore = movedWith(changedBefore, scan.move->area, scan.move->by);
        else if (scan.move)
            movedCopy = movedWith(changedBefore, scan.move->area, scan.move->by);
        // Beside a scroll each is drawn apart: changes far from each other are not drawn as the box around them.
        if (scan.move)
            for (const auto& changed : { changedBefore, movedCopy, changedNow })
                if (changed)
                    scan.changes.push_back(*changed);
        unite(changedBefore, movedCopy);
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
    view.m_scannedOrigin = view.presentedBounds().origin;
    view.m_scannedScroll = scrolled;
    view.m_scannedClip = clip;
    view.m_scanEffects = effects;
    // A shadow reaches past what the subtree paints.
    view.m_subtreeExtent = view.m_shadow.opacity > 0 && !view.m_clipsToBounds
        ? std::nullopt
        : view.paintedExtentOver([](const View& child) { return child.m_subtreeExtent; });
    view.m_subtreeDamaged = false;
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

gfx::Rect Window::collectDamage()
{
    DamageScan scan;
    m_scanVisits = 0;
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
            scan.strips.emplace_back(shown.minX(), shown.minY(), shown.width(), scan.move->area.minY() - shown.minY());
        if (shown.maxY() > scan.move->area.maxY())
            scan.strips.emplace_back(
                shown.minX(), scan.move->area.maxY(), shown.width(), shown.maxY() - scan.move->area.maxY());
        for (const auto& strip : scan.strips) {
            unite(scan.otherDamage, strip);
            unite(scan.sceneDamage, strip);
        }
        const gfx::Rect& a = scan.move->area;
        const gfx::Point by = scan.move->by;
        gfx::Rect exposed = by.y > 0 ? gfx::Rect(a.minX(), a.maxY() - by.y, a.width(), by.y)
            : by.y < 0               ? gfx::Rect(a.minX(), a.minY(), a.width(), -by.y)
            : by.x > 0               ? gfx::Rect(a.maxX() - by.x, a.minY(), by.x, a.height())
                                     : gfx::Rect(a.minX(), a.minY(), -by.x, a.height());
        scan.strips.insert(scan.strips.begin(), exposed);
        unite(scan.otherDamage, exposed);
        unite(scan.sceneDamage, exposed);
    }
    if (scan.move && m_detachedDamage)
        scan.changes.push_back(*m_detachedDamage);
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
    // Beside a scroll the same as parts: what a part touches that must be drawn whole is a part of its own, not the
    // box around both (a stroke at a bar's rim would otherwise draw the bar's whole row).
    auto addGrown = [&](const gfx::Rect& area) {
        std::vector<gfx::Rect> grown { area };
        for (size_t round = 0; round <= scan.reaches.size(); ++round) {
            bool more = false;
            for (auto& reach : scan.reaches) {
                bool touched = std::any_of(grown.begin(), grown.end(),
                    [&](const gfx::Rect& part) { return reach.influence.intersects(part); });
                bool inside = std::any_of(
                    grown.begin(), grown.end(), [&](const gfx::Rect& part) { return part.contains(reach.painted); });
                if (touched && !inside) {
                    grown.push_back(reach.painted);
                    more = true;
                }
            }
            if (!more)
                break;
        }
        for (const auto& part : grown)
            if (auto pixels = within(toPixels(part, m_scale), scan.window))
                addPart(m_scrollParts, *pixels);
    };
    // A layer rasterises the same grown area as a window would repaint.
    for (auto& weak : m_damagedLayers) {
        if (auto view = weak.lock(); view && view->m_layer && view->m_layer->damage)
            view->m_layer->damage = grow(*view->m_layer->damage);
    }
    bool whole = m_redrawAll || m_damaged || scan.unknown;
    m_redrawAll = false;
    m_damaged = false;
    // Each repainted on its own, apart from what changed elsewhere, as what reaches into it is.
    m_scrollParts.clear();
    for (const auto& strip : scan.strips)
        addGrown(strip);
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
    if (scan.move) {
        // Drawn as parts of their own beside the scroll's (the render draws the window whole when they add up to
        // too much).
        for (const auto& change : scan.changes)
            addGrown(change);
        return gfx::Rect::null();
    }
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
    // Within one render the tree stands still: its parts drawn one by one share one search.
    if (m_coverOfRender) {
        if (by)
            *by = m_coverOfRender->second;
        return m_coverOfRender->first;
    }
    std::optional<gfx::Rect> best;
    const View* found = nullptr;
    gfx::Rect window(0, 0, bounds().width(), bounds().height());
    for (auto& child : m_subviews)
        findOpaqueCover(*child, gfx::AffineTransform(), window, best, found);
    if (by)
        *by = found;
    if (m_keepsCover)
        m_coverOfRender = std::pair { best, found };
    return best;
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
    // Nothing inside can show more than the clip: a subtree whose clip is no larger than the cover found already
    // (a scrolled grid over its own backdrop) holds no larger one.
    if (best && childClip.width() * childClip.height() <= best->width() * best->height())
        return;
    for (auto& child : view.m_subviews)
        findOpaqueCover(*child, toWindow, childClip, best, by);
}

}
