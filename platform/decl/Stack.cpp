// The stacks and groups: children along an axis, on top of each other, or in their parent's place.

#include "platform/decl/Stack.h"
#include "platform/decl/ForEach.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ViewNode.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace decl {

namespace {

// Sizes and places the children of rows, columns, overlays and groups. The public views only wrap
// a node, and the node's update() hands its children to the element that mounts it. StackNode
// divides the room in layout(), which both sizeThatFits() and placeChildren() call; nothing is
// kept on the node between the two, so each asks the children again for the size at hand.
// OverlappingNode proposes the same size to each child, and flattened() replaces groups by their
// children.
double mainOf(gfx::Size size, Axis axis)
{
    return axis == Axis::horizontal ? size.width : size.height;
}

double crossOf(gfx::Size size, Axis axis)
{
    return axis == Axis::horizontal ? size.height : size.width;
}

ProposedSize proposal(Axis axis, std::optional<double> main, std::optional<double> cross)
{
    return axis == Axis::horizontal ? ProposedSize { main, cross } : ProposedSize { cross, main };
}

class StackNode : public ViewNode {
public:
    StackNode(Axis axis, Alignment alignment, std::optional<double> spacing, std::vector<AnyView> children)
        : m_axis(axis)
        , m_alignment(alignment)
        , m_spacing(spacing.value_or(defaultSpacing))
        , m_children(std::move(children))
    {
    }
    void update(Element& element) const override
    {
        EnvironmentValues environment = element.environment();
        // Replaces the axis an enclosing stack set, for the children only: a row inside a column
        // gives its children the horizontal axis.
        environment.set<StackAxisKey>(m_axis);
        element.setChildren(m_children, environment);
    }

    /// The children's sizes for a proposal to the stack.
    std::vector<gfx::Size> layout(Element& element, ProposedSize offered) const
    {
        const auto& children = element.children();
        std::vector<gfx::Size> sizes(children.size());
        if (children.empty())
            return sizes;
        auto main = m_axis == Axis::horizontal ? offered.width : offered.height;
        auto cross = m_axis == Axis::horizontal ? offered.height : offered.width;
        // With no proposal along the axis there is nothing to divide, so each child is asked for
        // the size it takes by itself, and priorities play no part.
        if (!main) {
            for (size_t i = 0; i < children.size(); ++i)
                sizes[i] = children[i]->sizeThatFits(proposal(m_axis, std::nullopt, cross));
            return sizes;
        }
        // Spacing comes off before any child is asked. The result can be negative (10 points for
        // three children 8 apart leave -6), so the shares below are clamped at 0.
        double remaining = *main - m_spacing * double(children.size() - 1);
        // An infinite proposal stays infinite for each child; subtracting an infinite answer from
        // it would give NaN, so the bookkeeping below is skipped.
        bool unlimited = !std::isfinite(remaining);

        // Room goes to the higher priorities first; within one priority, to the least flexible first, each child
        // taking its share of what is left. A group reserves the least the lower priorities can take.
        std::vector<double> minimum(children.size()), flexibility(children.size()), priority(children.size());
        for (size_t i = 0; i < children.size(); ++i) {
            priority[i] = children[i]->layoutPriority();
            // Proposals of 0 and infinity probe the least and the most a child takes; the
            // difference is its flexibility, 0 for a child of fixed size.
            minimum[i] = mainOf(children[i]->sizeThatFits(proposal(m_axis, 0.0, cross)), m_axis);
            double maximum = mainOf(children[i]->sizeThatFits(proposal(m_axis, infinity, cross)), m_axis);
            flexibility[i] = maximum - minimum[i];
        }
        std::vector<double> levels(priority);
        std::sort(levels.begin(), levels.end(), std::greater<>());
        // unique() drops only neighbouring duplicates, hence the sort before it: priorities 0, 1,
        // 0 become the levels 1, 0.
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        for (double level : levels) {
            std::vector<size_t> group;
            double reservedBelow = 0;
            for (size_t i = 0; i < children.size(); ++i) {
                // Exact comparison of doubles holds here, as the levels are copies of these same
                // values.
                if (priority[i] == level)
                    group.push_back(i);
                else if (priority[i] < level)
                    reservedBelow += minimum[i];
            }
            // Fixed children go first so that what they leave or overdraw is spread over the
            // flexible ones; the stable sort keeps equals in child order. With 84 points for
            // children of 20, 40 and any width, the shares are 28, 32 and 24: the first takes 20,
            // the second its 40, and the last gets the 24 left.
            std::stable_sort(
                group.begin(), group.end(), [&](size_t a, size_t b) { return flexibility[a] < flexibility[b]; });
            // Higher levels have already been taken out of `remaining`, so only the lower ones
            // need a reserve: 100 points left and a lower child with a minimum of 30 give this
            // level 70.
            double room = unlimited ? remaining : std::max(0.0, remaining - reservedBelow);
            size_t left = group.size();
            for (size_t i : group) {
                double share = unlimited ? remaining : std::max(0.0, room / double(left));
                sizes[i] = children[i]->sizeThatFits(proposal(m_axis, share, cross));
                if (!unlimited)
                    room -= mainOf(sizes[i], m_axis);
                --left;
            }
            if (!unlimited) {
                for (size_t i : group)
                    remaining -= mainOf(sizes[i], m_axis);
            }
        }
        return sizes;
    }

    gfx::Size sizeThatFits(Element& element, ProposedSize offered) const override
    {
        auto sizes = layout(element, offered);
        if (sizes.empty())
            return { 0, 0 };
        double main = m_spacing * double(sizes.size() - 1);
        double cross = 0;
        for (auto& size : sizes) {
            main += mainOf(size, m_axis);
            cross = std::max(cross, crossOf(size, m_axis));
        }
        return m_axis == Axis::horizontal ? gfx::Size { main, cross } : gfx::Size { cross, main };
    }

    void placeChildren(Element& element, gfx::Size size) const override
    {
        auto sizes = layout(element, ProposedSize::of(size));
        double cursor = 0;
        const auto& children = element.children();
        for (size_t i = 0; i < children.size(); ++i) {
            // The alignment yields a point on both axes, but only the part across the stack is
            // used; the cursor gives the other. Children 20 and 40 long, 8 apart, start at 0 and
            // 28.
            gfx::Point aligned = m_alignment.place(sizes[i], size);
            gfx::Point origin
                = m_axis == Axis::horizontal ? gfx::Point { cursor, aligned.y } : gfx::Point { aligned.x, cursor };
            children[i]->place(gfx::Rect(origin, sizes[i]));
            cursor += mainOf(sizes[i], m_axis) + m_spacing;
        }
    }

private:
    Axis m_axis;
    Alignment m_alignment;
    double m_spacing;
    std::vector<AnyView> m_children;
};

// The vertical part is a filler: a column reads only the horizontal one. The overload below does
// the reverse for rows.
Alignment crossAlignment(HorizontalAlignment alignment)
{
    return { alignment, VerticalAlignment::top };
}

Alignment crossAlignment(VerticalAlignment alignment)
{
    return { HorizontalAlignment::leading, alignment };
}

/// Children on top of each other, each placed by the alignment; the size of the largest.
class OverlappingNode : public ViewNode {
public:
    OverlappingNode(Alignment alignment, std::vector<AnyView> children)
        : m_alignment(alignment)
        , m_children(std::move(children))
    {
    }
    void update(Element& element) const override
    {
        EnvironmentValues environment = element.environment();
        // Clears the axis so that a spacer inside an overlay in a row does not act as if it stood
        // in the row itself.
        environment.set<StackAxisKey>(std::nullopt);
        element.setChildren(m_children, environment);
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize offered) const override
    {
        gfx::Size size;
        for (auto& child : element.children()) {
            auto s = child->sizeThatFits(offered);
            // Width and height grow separately, so the result may match no single child: 100 by 20
            // and 30 by 50 give 100 by 50.
            size = { std::max(size.width, s.width), std::max(size.height, s.height) };
        }
        return size;
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        for (auto& child : element.children()) {
            // Children are asked again with the final size, which may differ from the proposal
            // that sizeThatFits() saw.
            auto s = child->sizeThatFits(ProposedSize::of(size));
            child->place(gfx::Rect(m_alignment.place(s, size), s));
        }
    }
    const std::vector<AnyView>* groupChildren() const override { return m_group ? &m_children : nullptr; }

protected:
    bool m_group { false };

private:
    Alignment m_alignment;
    std::vector<AnyView> m_children;
};

// Adds only a dynamic type of its own, which the default kind() reports, so a ZStack and a Group
// never count as the same kind.
class ZStackNode : public OverlappingNode {
public:
    using OverlappingNode::OverlappingNode;
};

class GroupNode : public OverlappingNode {
public:
    explicit GroupNode(std::vector<AnyView> children)
        : OverlappingNode(Alignment::center, std::move(children))
    {
        // Makes groupChildren() return the children; with the flag unset, as in a ZStack,
        // flattened() keeps the node as one view.
        m_group = true;
    }
};

}

VStack::VStack(std::vector<AnyView> children)
    : VStack(HorizontalAlignment::center, std::nullopt, std::move(children))
{
}

VStack::VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<AnyView> children)
    : AnyView(std::make_shared<StackNode>(Axis::vertical, crossAlignment(alignment), spacing, std::move(children)))
{
}

HStack::HStack(std::vector<AnyView> children)
    : HStack(VerticalAlignment::center, std::nullopt, std::move(children))
{
}

HStack::HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<AnyView> children)
    : AnyView(std::make_shared<StackNode>(Axis::horizontal, crossAlignment(alignment), spacing, std::move(children)))
{
}

ZStack::ZStack(std::vector<AnyView> children)
    : ZStack(Alignment::center, std::move(children))
{
}

ZStack::ZStack(Alignment alignment, std::vector<AnyView> children)
    : AnyView(std::make_shared<ZStackNode>(alignment, std::move(children)))
{
}

// Recursion opens groups within groups and keeps the order: A, Group(B, Group(C)), D becomes A, B,
// C, D. An empty group leaves nothing behind, so it costs a stack no spacing.
std::vector<AnyView> flattened(const std::vector<AnyView>& views)
{
    std::vector<AnyView> result;
    for (const auto& view : views) {
        if (auto group = view.node()->groupChildren()) {
            for (auto& child : flattened(*group))
                result.push_back(child);
        } else {
            result.push_back(view);
        }
    }
    return result;
}

Group::Group(std::vector<AnyView> children)
    : AnyView(std::make_shared<GroupNode>(std::move(children)))
{
}

}
