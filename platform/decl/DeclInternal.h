#pragma once
// Internal to the declarative layer: the shared base of modifiers and the update pass's animation request.

#include "platform/decl/Animation.h"
#include "platform/decl/AnyView.h"
#include "platform/decl/Element.h"
#include "platform/decl/ViewNode.h"

namespace decl {

/// Runs the changes inside a ui animation block of the animation's timing.
void runAnimated(const Animation&, const std::function<void()>& changes);

/// The animation of the ui animation block the layer is running in now, if any.
const Animation* currentAnimation();

/// Animates the layout of the running update pass (an animation modifier whose value changed).
void requestAnimationForCurrentUpdate(const Animation&);

/// The nearest scroll view element above the element, or null.
Element* enclosingScroll(Element&);
/// Tells the observer's node of every scroll of the scroll view element (see ViewNode::enclosingScrollDidScroll).
void observeScrolling(Element& scroll, const std::shared_ptr<Element>& observer);

/// A node that wraps one description: mounted as the only child, sized and placed like it by default.
class ModifierNode : public ViewNode {
public:
    explicit ModifierNode(AnyView content)
        : m_content(std::move(content))
    {
    }
    void update(Element& element) const override { element.setChild(m_content, element.environment()); }

protected:
    const AnyView& content() const { return m_content; }

private:
    AnyView m_content;
};

/// The only child of a modifier element.
inline Element& onlyChild(Element& element)
{
    return *element.children().front();
}

/// The proposal with nothing proposed on the given axes (the child's ideal length there).
inline ProposedSize unspecifiedOn(ProposedSize proposal, unsigned axes)
{
    if (axes & axisHorizontal)
        proposal.width.reset();
    if (axes & axisVertical)
        proposal.height.reset();
    return proposal;
}

/// The proposal less the insets, never below zero on a given axis.
inline ProposedSize inset(ProposedSize proposal, double horizontal, double vertical)
{
    auto less = [](std::optional<double> v, double by) -> std::optional<double> {
        if (!v)
            return v;
        return std::max(0.0, *v - by);
    };
    return { less(proposal.width, horizontal), less(proposal.height, vertical) };
}

}
