// The grids: children in cells of columns (or rows) sized by grid items.

#include "platform/decl/Grid.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/ForEach.h"

#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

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

/// What a grid keeps between updates: which of its items are mounted, and the rows it measured.
struct GridStorage {
    bool lazy { false };
    size_t first { 0 }; // The mounted items: [first, end).
    size_t end { 0 };
    std::map<size_t, double> measuredLines; // Line lengths seen so far, by line,
    std::vector<double> measuredTracks; // with these track lengths (those the grid was last placed with).
    std::vector<double> lineStarts; // Where each line began in the last layout, along the grid's axis,
    std::vector<double> lineLengths; // how long it was,
    std::vector<std::pair<double, double>> tracks; // and where each track began across and how long it was.
    size_t across { 0 };
    size_t itemCount { 0 };
    // The items of the lines the scroll view shows, and of those it showed when the grid was last built.
    size_t shownFirst { 0 }, shownEnd { 0 };
    size_t builtShownFirst { 0 }, builtShownEnd { 0 };
};

/// Items a lazy grid mounts before its first layout tells it how many it shows.
constexpr size_t initialLazyItems = 32;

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
        const auto& items = identifiedItems();
        auto& storage = element.storage<GridStorage>();
        storage.itemCount = items.size();
        // A vertical grid inside a scroll view builds only the items near what the scroll view shows.
        storage.lazy = m_axis == Axis::vertical && enclosingScroll(element);
        if (!storage.lazy) {
            storage.first = 0;
            storage.end = items.size();
        } else if (storage.end == 0) {
            storage.end = std::min(items.size(), initialLazyItems);
        }
        storage.first = std::min(storage.first, items.size());
        storage.end = std::clamp(storage.end, storage.first, items.size());
        // The same description again (the window moved over it): the items built before are kept as they are but
        // for those coming into view, which are updated (a picture whose file changed meanwhile shows anew), and
        // only those coming into the window are built.
        std::function<bool(size_t)> keeps;
        if (!element.isNewDescription())
            keeps = [&storage](size_t child) {
                size_t i = storage.first + child;
                bool shown = i >= storage.shownFirst && i < storage.shownEnd;
                bool shownBefore = i >= storage.builtShownFirst && i < storage.builtShownEnd;
                return !shown || shownBefore;
            };
        element.setChildren(std::vector<AnyView>(items.begin() + std::ptrdiff_t(storage.first),
                                items.begin() + std::ptrdiff_t(storage.end)),
            environment, Element::Groups::keep, keeps);
        storage.builtShownFirst = storage.shownFirst;
        storage.builtShownEnd = storage.shownEnd;
    }

    struct Layout {
        std::vector<Track> tracks;
        std::vector<double> lines; // The length of each row (of each column in a horizontal grid).
        std::vector<gfx::Size> sizes; // Of the mounted children.
        gfx::Size size;
    };
    Layout layout(Element& element, ProposedSize proposal, bool placing = false) const
    {
        bool vertical = m_axis == Axis::vertical;
        auto& storage = element.storage<GridStorage>();
        Layout result;
        result.tracks = resolveTracks(m_items, vertical ? proposal.width : proposal.height);
        const auto& children = element.children();
        size_t across = result.tracks.size();
        if (across == 0)
            return result;
        size_t lineCount = (storage.itemCount + across - 1) / across;
        std::vector<std::optional<double>> measured(lineCount);
        result.sizes.resize(children.size());
        for (size_t c = 0; c < children.size(); ++c) {
            size_t i = storage.first + c;
            double length = result.tracks[i % across].length;
            result.sizes[c] = children[c]->sizeThatFits(
                vertical ? ProposedSize { length, std::nullopt } : ProposedSize { std::nullopt, length });
            size_t line = i / across;
            double extent = vertical ? result.sizes[c].height : result.sizes[c].width;
            if (line < lineCount)
                measured[line] = std::max(measured[line].value_or(0), extent);
        }
        // Lines not built take the length they had when last built across the same tracks, else the mean of those
        // measured: a size asked across other tracks follows from the items built alone, whichever they are.
        std::vector<double> trackLengths;
        for (const auto& track : result.tracks)
            trackLengths.push_back(track.length);
        if (placing && trackLengths != storage.measuredTracks) {
            storage.measuredLines.clear();
            storage.measuredTracks = trackLengths;
            // Lines not built across these tracks are estimated anew: what the grid answered before may not hold.
            element.dropSizes();
        }
        const bool sameTracks = trackLengths == storage.measuredTracks;
        double sum = 0;
        size_t count = 0;
        for (size_t line = 0; line < lineCount; ++line) {
            if (measured[line]) {
                if (sameTracks)
                    storage.measuredLines[line] = *measured[line];
                sum += *measured[line];
                ++count;
            }
        }
        double estimate = count ? sum / double(count) : 0;
        result.lines.resize(lineCount);
        for (size_t line = 0; line < lineCount; ++line) {
            auto known = sameTracks ? storage.measuredLines.find(line) : storage.measuredLines.end();
            result.lines[line] = measured[line]        ? *measured[line]
                : known != storage.measuredLines.end() ? known->second
                                                       : estimate;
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
        auto& storage = element.storage<GridStorage>();
        auto laid = layout(element, ProposedSize::of(size), true);
        size_t across = laid.tracks.size();
        if (across == 0)
            return;
        // The tracks as a block, placed across by the grid's alignment.
        gfx::Point start = m_alignment.place(laid.size, size);
        storage.across = across;
        storage.lineStarts.assign(laid.lines.size(), 0);
        storage.lineLengths = laid.lines;
        double lineStart = vertical ? start.y : start.x;
        for (size_t line = 0; line < laid.lines.size(); ++line) {
            storage.lineStarts[line] = lineStart;
            lineStart += laid.lines[line] + m_spacing;
        }
        storage.tracks.clear();
        double trackStart = vertical ? start.x : start.y;
        for (const auto& track : laid.tracks) {
            storage.tracks.emplace_back(trackStart, track.length);
            trackStart += track.length + track.spacing;
        }
        const auto& children = element.children();
        for (size_t c = 0; c < children.size(); ++c) {
            size_t i = storage.first + c;
            size_t line = i / across;
            size_t t = i % across;
            double trackStart = storage.tracks[t].first;
            gfx::Size cell = vertical ? gfx::Size { laid.tracks[t].length, laid.lines[line] }
                                      : gfx::Size { laid.lines[line], laid.tracks[t].length };
            gfx::Point origin = vertical ? gfx::Point { trackStart, storage.lineStarts[line] }
                                         : gfx::Point { storage.lineStarts[line], trackStart };
            gfx::Point inCell = laid.tracks[t].alignment.place(laid.sizes[c], cell);
            children[c]->place(gfx::Rect({ origin.x + inCell.x, origin.y + inCell.y }, laid.sizes[c]));
        }
        if (storage.lazy) {
            if (auto* scroll = enclosingScroll(element))
                observeScrolling(*scroll, element.shared_from_this());
            enclosingScrollDidScroll(element);
        }
    }
    /// A lazy grid checks that what the scroll view shows, and as many lines more on either side, is built.
    void enclosingScrollDidScroll(Element& element) const override
    {
        auto& storage = element.storage<GridStorage>();
        auto* scrollElement = enclosingScroll(element);
        if (!storage.lazy || !scrollElement || storage.across == 0 || storage.lineStarts.empty())
            return;
        auto& scroll = *scrollElement->uiView();
        gfx::Rect visible = scroll.convertRectTo(scroll.bounds(), element.uiView().get());
        // The lines shown, and as many more on either side: the window moves only as a line comes into view.
        const auto& starts = storage.lineStarts;
        size_t firstLine = size_t(std::upper_bound(starts.begin(), starts.end(), visible.minY()) - starts.begin());
        firstLine = firstLine > 0 ? firstLine - 1 : 0;
        size_t endLine = size_t(std::upper_bound(starts.begin(), starts.end(), visible.maxY()) - starts.begin());
        endLine = std::max(endLine, firstLine + 1);
        const size_t margin = endLine - firstLine;
        auto items = [&storage](size_t line) { return std::min(storage.itemCount, line * storage.across); };
        const size_t first = items(firstLine > margin ? firstLine - margin : 0), end = items(endLine + margin);
        const size_t shownFirst = items(firstLine), shownEnd = items(endLine);
        if (first == storage.first && end == storage.end && shownFirst == storage.shownFirst
            && shownEnd == storage.shownEnd)
            return;
        storage.first = first;
        storage.end = end;
        storage.shownFirst = shownFirst;
        storage.shownEnd = shownEnd;
        element.setNeedsUpdate();
    }

    /// The item's cell from the grid's rule: its line and track, placed in the last layout (a line not built where
    /// its estimate put it).
    std::optional<gfx::Rect> placeOfItem(Element& element, const ViewId& id) const override
    {
        auto& storage = element.storage<GridStorage>();
        if (storage.across == 0 || storage.tracks.size() != storage.across)
            return std::nullopt;
        const auto& items = identifiedItems();
        if (!m_indexOfId) {
            m_indexOfId.emplace();
            for (size_t i = 0; i < items.size(); ++i)
                m_indexOfId->emplace(items[i].explicitId()->value, i);
        }
        auto found = m_indexOfId->find(id.value);
        if (found == m_indexOfId->end())
            return std::nullopt;
        const size_t line = found->second / storage.across;
        if (line >= storage.lineStarts.size() || line >= storage.lineLengths.size())
            return std::nullopt;
        const auto& [trackStart, trackLength] = storage.tracks[found->second % storage.across];
        const double lineStart = storage.lineStarts[line], lineLength = storage.lineLengths[line];
        return m_axis == Axis::vertical ? gfx::Rect(trackStart, lineStart, trackLength, lineLength)
                                        : gfx::Rect(lineStart, trackStart, lineLength, trackLength);
    }

private:
    /// The items, flattened, each with an identity of its own, so a lazy grid's items keep their views as the window
    /// moves; made once for the description.
    const std::vector<AnyView>& identifiedItems() const
    {
        if (!m_identified) {
            auto items = flattened(m_children);
            for (size_t i = 0; i < items.size(); ++i) {
                if (!items[i].explicitId())
                    items[i] = items[i].id(ViewId("grid#" + std::to_string(i)));
            }
            m_identified = std::move(items);
        }
        return *m_identified;
    }

    Axis m_axis;
    std::vector<GridItem> m_items;
    std::vector<AnyView> m_children;
    mutable std::optional<std::vector<AnyView>> m_identified;
    mutable std::optional<std::unordered_map<std::string, size_t>> m_indexOfId; // The first item with each id.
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
