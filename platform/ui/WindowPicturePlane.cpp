// The picture plane: a new live picture copied in and the overlay laid over it, the views over it not drawn again.

#include "platform/ui/WindowInternal.h"

#include "platform/ui/VideoLayerView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace ui {

using windowing::containsWithin;
using windowing::outsideOf;
using windowing::toPixels;
using windowing::unite;
using windowing::within;

namespace {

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

}
