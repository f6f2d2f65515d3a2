// Backdrops: what lies behind a view drawn for it, and the scene kept behind a large one between frames.

#include "platform/ui/WindowInternal.h"

#include "platform/ui/BlurView.h"
#include "platform/ui/LayerCache.h"
#include "platform/ui/VideoLayerView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <utility>

namespace ui {

using windowing::containsWithin;
using windowing::drawnBefore;
using windowing::drawnPlainly;
using windowing::isTranslation;
using windowing::largestRepaint;
using windowing::toPixels;
using windowing::unite;
using windowing::within;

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

}
