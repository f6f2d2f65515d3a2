// The overlay: what lies over the live picture drawn into an image of its area, with the tiles it holds.

#include "platform/ui/WindowInternal.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace ui {

using windowing::within;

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

}
