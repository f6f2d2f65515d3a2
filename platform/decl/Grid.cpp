// The grids: children in cells of columns (or rows) sized by grid items.

#include "platform/decl/Grid.h"

#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ViewNode.h"

#include <algorithm>
#include <cmath>

namespace decl {

namespace {

struct Track {
    double length;
    double spacing;
    Alignment alignment;
};

/// The lengths of the tracks across the grid's axis for the room across it (none: the items' least lengths).
std::vector<Track> resolveTracks(const std::vector<GridItem>& items, std::optional<double> room)
{
    struct Pending {
        GridItem item;
        double spacing;
    };
    std::vector<Pending> expanded;
    double fixedRoom = 0;
    for (auto& item : items) {
        if (item.kind != GridItem::Kind::adaptive)
            fixedRoom += (item.kind == GridItem::Kind::fixed ? item.maximum : item.minimum)
                + item.spacing.value_or(defaultSpacing);
    }
    for (auto& item : items) {
        double spacing = item.spacing.value_or(defaultSpacing);
        if (item.kind != GridItem::Kind::adaptive) {
            expanded.push_back({ item, spacing });
            continue;
        }
        // As many columns of at least the minimum as the room left by the others holds, one at least.
        double left = room && std::isfinite(*room) ? *room - fixedRoom : item.minimum;
        int count = std::max(1, int(std::floor((left + spacing) / (item.minimum + spacing))));
        for (int i = 0; i < count; ++i)
            expanded.push_back({ GridItem::flexible(item.minimum, item.maximum), spacing });
    }
    std::vector<Track> tracks;
    if (expanded.empty())
        return tracks;
    double spacingTotal = 0;
    for (size_t i = 0; i + 1 < expanded.size(); ++i)
        spacingTotal += expanded[i].spacing;
    double remaining = (room && std::isfinite(*room) ? *room : 0) - spacingTotal;
    std::vector<double> lengths(expanded.size(), -1);
    for (size_t i = 0; i < expanded.size(); ++i) {
        if (expanded[i].item.kind == GridItem::Kind::fixed) {
            lengths[i] = expanded[i].item.maximum;
            remaining -= lengths[i];
        }
    }
    // Flexible tracks share what is left equally; one held at a limit gives the rest back to the others.
    for (bool settled = false; !settled;) {
        settled = true;
        size_t open = 0;
        for (double l : lengths)
            open += l < 0;
        if (open == 0)
            break;
        double share = room ? remaining / double(open) : 0;
        for (size_t i = 0; i < expanded.size(); ++i) {
            if (lengths[i] >= 0)
                continue;
            const auto& item = expanded[i].item;
            if (share < item.minimum || share > item.maximum) {
                lengths[i] = std::clamp(share, item.minimum, std::max(item.minimum, item.maximum));
                remaining -= lengths[i];
                settled = false;
            }
        }
        if (settled) {
            for (auto& l : lengths) {
                if (l < 0)
                    l = share;
            }
        }
    }
    for (size_t i = 0; i < expanded.size(); ++i)
        tracks.push_back({ lengths[i], expanded[i].spacing, expanded[i].item.alignment });
    return tracks;
}

class GridNode : public ViewNode {
public:
    GridNode(Axis axis, std::vector<GridItem> items, std::vector<AnyView> children, Alignment alignment,
        std::optional<double> spacing)
        : m_axis(axis)
        , m_items(std::move(items))
        , m_children(std::move(children))
        , m_alignment(alignment)
        , m_spacing(spacing.value_or(defaultSpacing))
    {
    }
    void update(Element& element) const override
    {
        EnvironmentValues environment = element.environment();
        environment.set<StackAxisKey>(std::nullopt);
        element.setChildren(m_children, environment);
    }

    struct Layout {
        std::vector<Track> tracks;
        std::vector<double> lines; // The length of each row (of each column in a horizontal grid).
        std::vector<gfx::Size> sizes;
        gfx::Size size;
    };
    Layout layout(Element& element, ProposedSize proposal) const
    {
        bool vertical = m_axis == Axis::vertical;
        Layout result;
        result.tracks = resolveTracks(m_items, vertical ? proposal.width : proposal.height);
        const auto& children = element.children();
        size_t across = result.tracks.size();
        if (across == 0)
            return result;
        result.sizes.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i) {
            double length = result.tracks[i % across].length;
            result.sizes[i] = children[i]->sizeThatFits(
                vertical ? ProposedSize { length, std::nullopt } : ProposedSize { std::nullopt, length });
            size_t line = i / across;
            if (line >= result.lines.size())
                result.lines.push_back(0);
            result.lines[line]
                = std::max(result.lines[line], vertical ? result.sizes[i].height : result.sizes[i].width);
        }
        double acrossLength = 0;
        for (size_t i = 0; i < across; ++i)
            acrossLength += result.tracks[i].length + (i + 1 < across ? result.tracks[i].spacing : 0);
        double along = 0;
        for (size_t i = 0; i < result.lines.size(); ++i)
            along += result.lines[i] + (i + 1 < result.lines.size() ? m_spacing : 0);
        result.size = vertical ? gfx::Size { acrossLength, along } : gfx::Size { along, acrossLength };
        return result;
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        return layout(element, proposal).size;
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        bool vertical = m_axis == Axis::vertical;
        auto laid = layout(element, ProposedSize::of(size));
        size_t across = laid.tracks.size();
        if (across == 0)
            return;
        // The tracks as a block, placed across by the grid's alignment.
        gfx::Point start = m_alignment.place(laid.size, size);
        const auto& children = element.children();
        double lineStart = vertical ? start.y : start.x;
        for (size_t line = 0; line < laid.lines.size(); ++line) {
            double trackStart = vertical ? start.x : start.y;
            for (size_t t = 0; t < across; ++t) {
                size_t i = line * across + t;
                if (i >= children.size())
                    break;
                gfx::Size cell = vertical ? gfx::Size { laid.tracks[t].length, laid.lines[line] }
                                          : gfx::Size { laid.lines[line], laid.tracks[t].length };
                gfx::Point origin
                    = vertical ? gfx::Point { trackStart, lineStart } : gfx::Point { lineStart, trackStart };
                gfx::Point inCell = laid.tracks[t].alignment.place(laid.sizes[i], cell);
                children[i]->place(gfx::Rect({ origin.x + inCell.x, origin.y + inCell.y }, laid.sizes[i]));
                trackStart += laid.tracks[t].length + laid.tracks[t].spacing;
            }
            lineStart += laid.lines[line] + m_spacing;
        }
    }

private:
    Axis m_axis;
    std::vector<GridItem> m_items;
    std::vector<AnyView> m_children;
    Alignment m_alignment;
    double m_spacing;
};

}

LazyVGrid::LazyVGrid(std::vector<GridItem> columns, std::vector<AnyView> children, HorizontalAlignment alignment,
    std::optional<double> spacing)
    : AnyView(std::make_shared<GridNode>(Axis::vertical, std::move(columns), std::move(children),
        Alignment { alignment, VerticalAlignment::top }, spacing))
{
}

LazyHGrid::LazyHGrid(std::vector<GridItem> rows, std::vector<AnyView> children, VerticalAlignment alignment,
    std::optional<double> spacing)
    : AnyView(std::make_shared<GridNode>(Axis::horizontal, std::move(rows), std::move(children),
        Alignment { HorizontalAlignment::leading, alignment }, spacing))
{
}

}
