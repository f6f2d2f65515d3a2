// Views composited from a layer cache: rasterising what changed in a layer, its shadow, and drawing it.

#include "platform/ui/WindowInternal.h"

#include "platform/ui/LayerCache.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/graphics/ShadowImage.h"

namespace ui {

using windowing::toPixels;
using windowing::unite;
using windowing::within;

// Brings each cached view's image and shadow up to date before the window itself is drawn, then
// draws them from the cache. The render pass calls updateLayer, which redraws the damaged region,
// recasts the shadow if its shape or look changed, and returns the window area that shadow touches
// so the caller repaints it. compositeLayer refuses a layer whose damage is still pending, so
// updating comes first. While shadows are held back, updateLayer queues views that have none yet;
// castHeldBackShadows passes that queue to the next render, which updates them with shadowOnly
// set.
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
        // Damage that misses the extent is used up here too, with nothing drawn.
        region = within(toPixels(*layer.damage, m_scale), layer.extent);
        layer.damage.reset();
    }
    if (!region)
        return std::nullopt;
    // A shadow-only update has the extent as its region, so it counts as whole and is judged by
    // the stored digest.
    bool whole = layer.image.isNull() || *region == layer.extent;
    const ViewShadow& shadow = view.m_shadow;
    bool layerShadow = shadow.opacity > 0 && !view.m_clipsToBounds && !shadow.path;
    auto pixelsOf = [&](const gfx::Rect& rect) {
        // Window points to image pixels: with the extent at x 10 and a scale of 2, x 15 becomes
        // pixel 10.
        return gfx::Rect((rect.minX() - layer.extent.minX()) * m_scale, (rect.minY() - layer.extent.minY()) * m_scale,
            rect.width() * m_scale, rect.height() * m_scale);
    };
    // Must be read before the redraw overwrites these pixels; a partial update compares the same
    // region before and after.
    std::uint64_t alphaBefore = layerShadow && !whole ? layer.image.alphaDigest(pixelsOf(*region)) : 0;

    if (!shadowOnly) {
        gfx::ImageRenderer renderer(layer.extent.size, m_scale);
        // isOutsideRepaint skips views by this context and area. The old values return afterwards,
        // as the new context is good only during the redraw.
        auto savedContext = m_repaintContext;
        auto savedArea = m_repaintArea;
        renderer.redraw(layer.image, [&](gfx::GraphicsContext& context) {
            // The region is in window coordinates, so clip and clear come before toWindow is
            // concatenated.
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
    // Only a first shadow waits; one already cast is still kept current.
    if (m_holdsBackShadows && shadow.opacity > 0 && !view.m_clipsToBounds && layer.shadow.isNull()) {
        m_heldBackShadows.push_back(view.weak_from_this());
        return changed;
    }
    if (shadow.opacity > 0 && !view.m_clipsToBounds) {
        // Colour alpha and opacity count as their product: 0.5 and 0.4 give 0.2, and another pair
        // with that product casts nothing anew.
        LayerCache::ShadowKey key { shadow.color.red(), shadow.color.green(), shadow.color.blue(),
            shadow.color.alpha() * shadow.opacity, shadow.radius, shadow.offset };
        bool recast = !layer.shadowKey || *layer.shadowKey != key || layer.shadow.isNull();
        if (layerShadow) {
            std::uint64_t digest
                = whole ? layer.image.alphaDigest({ 0, 0, 1e9, 1e9 }) : layer.image.alphaDigest(pixelsOf(*region));
            if (whole ? digest != layer.shadowDigest : digest != alphaBefore)
                recast = true;
            // The stored digest always covers the full image, so a partial change has to take it
            // again in full.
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
                // Padding is in pixels: 24 at a scale of 2 widens the extent by 12 points a side.
                double pad = cast.padding / m_scale;
                layer.shadowExtent = layer.extent.insetBy(-pad, -pad).offsetBy(shadow.offset.x, shadow.offset.y);
            } else {
                // A path is certain here, since layerShadow is false only for want of one. A
                // radius of 10 at a scale of 2 spreads 16.5 points.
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
            // Both the old place and the new are repainted, or a moved shadow would leave its
            // former pixels behind.
            if (!old.isNull() && !old.isEmpty())
                unite(changed, old);
            unite(changed, layer.shadowExtent);
        }
    } else if (!layer.shadow.isNull()) {
        // The view casts no shadow any more: its last area is reported before the extent is
        // cleared.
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
            // Read before the damage is united, so an ancestor already waiting is not queued
            // twice. The render loop checks the list's size at each step and so reaches those
            // appended here.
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
    // The extents are in window coordinates but the context is in the superview's. With
    // toWindow.tx 120 and own.tx 20 the superview starts at 100, which is taken off; this holds
    // for a superview that is only translated.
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

void Window::holdBackShadows()
{
    ORV_ASSERT_MAIN_THREAD();
    m_holdsBackShadows = true;
}

void Window::castHeldBackShadows()
{
    ORV_ASSERT_MAIN_THREAD();
    // Cleared first, as updateLayer would otherwise queue the same views again.
    m_holdsBackShadows = false;
    // The next render casts them from the layers' pixels as they are.
    m_shadowsToCast.insert(m_shadowsToCast.end(), m_heldBackShadows.begin(), m_heldBackShadows.end());
    m_heldBackShadows.clear();
    if (!m_shadowsToCast.empty())
        scheduleFrame();
}

}
