// The render pass: the window's image brought up to date, the repaint of an area and what an opaque picture hides.

#include "platform/ui/WindowInternal.h"

#include "platform/ui/VideoLayerView.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <cmath>
#include <utility>

namespace ui {

using windowing::containsWithin;
using windowing::drawnBefore;
using windowing::drawnPlainly;
using windowing::fillsSquareOpaquely;
using windowing::isTranslation;
using windowing::largestRepaint;
using windowing::outsideOf;
using windowing::toPixels;
using windowing::unite;
using windowing::within;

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

namespace windowing {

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

}
