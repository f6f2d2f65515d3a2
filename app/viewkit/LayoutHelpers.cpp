/*
 * Places views by layout constraints, collects or removes those constraints again, and tells a
 * view when the device turns. The fill helpers share one pinning routine that ties chosen edges to
 * the superview and then resolves the layout at once; the fixed-size helpers turn the current
 * frame size into constants. The removal side works on lists gathered first and handed over
 * afterwards. Pinning needs the view to be in its parent already, which is why the `sv` helpers
 * add each view before constraining it.
 */
#include "app/viewkit/LayoutHelpers.h"

#include "app/foundation/Dispatch.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/ui/Window.h"

namespace orv {

namespace {

using Attribute = ui::LayoutAttribute;

// Each child is pushed before its own descendants: a view holding A and B, with A1 inside A,
// yields A, A1, B.
void appendDescendants(const ui::View& view, std::vector<std::shared_ptr<ui::View>>& out)
{
    for (auto& subview : view.subviews()) {
        out.push_back(subview);
        appendDescendants(*subview, out);
    }
}

/// Turns the view over to constraints, makes an equality to the superview (or its safe-area guide) for each
/// attribute in order, activates them and frames the superview's constrained children at once.
void pinToSuperview(ui::View& view, std::initializer_list<Attribute> attributes, bool safeArea)
{
    auto superview = view.superview();
    if (!superview)
        return;
    auto self = view.shared_from_this();
    // With the translation left on, the old frame would also act as constraints and could conflict
    // with the equalities made below.
    self->setTranslatesAutoresizingMaskIntoConstraints(false);
    for (Attribute attribute : attributes) {
        auto constraint = ui::anchor(self, attribute).constraintEqualTo(ui::anchor(superview, attribute, safeArea));
        [[maybe_unused]] bool activated = bool(constraint->activate());
        ORV_ASSERT(activated, "a child and its parent share an ancestor");
    }
    // Resolving waits until the loop has activated every edge, so the frames come from the full
    // set rather than from a half-pinned view.
    ui::resolveConstraintsOfSubviews(*superview);
}

void fixSize(ui::View& view, bool width, bool height)
{
    auto self = view.shared_from_this();
    self->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The size is read once, here; a later change of the frame does not alter the constants.
    gfx::Size size = view.frame().size;
    // A constraint on the view alone is held by the view itself, so activation cannot fail.
    if (width)
        // discard: a constraint on the view alone always activates
        (void)ui::anchor(self, Attribute::width).constraintEqualToConstant(size.width)->activate();
    if (height)
        // discard: a constraint on the view alone always activates
        (void)ui::anchor(self, Attribute::height).constraintEqualToConstant(size.height)->activate();
}

// Compares by identity and on either side, so a constraint that names the view only as its second
// item counts too.
bool involves(const ui::LayoutConstraint& constraint, const ui::View& view)
{
    return constraint.firstItem().get() == &view || constraint.secondItem().get() == &view;
}

}

ui::View& svFixed(ui::View& parent, const std::vector<std::shared_ptr<ui::View>>& views)
{
    for (auto& view : views) {
        parent.addSubview(view);
        fixSize(*view, true, true);
    }
    return parent;
}

ui::View& svFull(ui::View& parent, const std::vector<std::shared_ptr<ui::View>>& views)
{
    for (auto& view : views) {
        parent.addSubview(view);
        pinToSuperview(*view, { Attribute::top, Attribute::left, Attribute::right, Attribute::bottom }, false);
    }
    return parent;
}

void fillWithinParent(ui::View& view)
{
    pinToSuperview(view, { Attribute::top, Attribute::left, Attribute::right, Attribute::bottom }, false);
}

void fillWithinSafeAreas(ui::View& view)
{
    pinToSuperview(view, { Attribute::top, Attribute::bottom, Attribute::left, Attribute::right }, true);
}

void fillWithinSafeAreasHorizontally(ui::View& view)
{
    pinToSuperview(view, { Attribute::left, Attribute::right }, true);
}

void fixHeightAutoWidth(ui::View& view)
{
    // Tested here as well as in `pinToSuperview`, since `fixSize` would otherwise still give a
    // parentless view a height constraint and turn off its translation.
    if (!view.superview())
        return;
    // The height is captured before the pinning, which reframes the view and could change the
    // height read from its frame.
    fixSize(view, false, true);
    pinToSuperview(view, { Attribute::left, Attribute::right }, false);
}

std::vector<std::shared_ptr<ui::LayoutConstraint>> userAddedConstraints(const ui::View& view)
{
    std::vector<std::shared_ptr<ui::LayoutConstraint>> found;
    for (auto& constraint : view.constraints()) {
        // The marker may stand anywhere in the identifier, so variants with a suffix such as
        // "-Width" are left out as well. A constraint with an empty identifier is kept.
        if (constraint->identifier().find(encapsulatedLayoutIdentifier) == std::string::npos)
            found.push_back(constraint);
    }
    return found;
}

void removeUserAddedConstraints(ui::View& view)
{
    // This is a separate list, so the removal below does not work on the view's own list while it
    // changes.
    auto constraints = userAddedConstraints(view);
    for (auto& constraint : constraints)
        pf::console(constraint->description());
    view.removeConstraints(constraints);
}

void removeConstraints(ui::View& view)
{
    view.removeConstraints(view.constraints());
}

std::vector<std::shared_ptr<ui::LayoutConstraint>> getAllConstraints(const ui::View& view)
{
    std::vector<std::shared_ptr<ui::LayoutConstraint>> all;
    for (auto& subview : getAllSubviews(view))
        all.insert(all.end(), subview->constraints().begin(), subview->constraints().end());
    if (auto superview = view.superview()) {
        for (auto& constraint : superview->constraints()) {
            // Only the first item is compared: a superview constraint tying a sibling's left to
            // this view's right is not collected, whereas `removeAllConstraints` would find it.
            if (constraint->firstItem().get() == &view)
                all.push_back(constraint);
        }
    }
    all.insert(all.end(), view.constraints().begin(), view.constraints().end());
    return all;
}

void deactivateAllConstraints(const ui::View& view)
{
    // The list includes the descendants' constraints, so the layout inside the view is switched
    // off along with its own placement.
    ui::LayoutConstraint::deactivate(getAllConstraints(view));
}

void removeAllConstraints(ui::View& view)
{
    // A constraint between two views can be held by any ancestor they share, so the walk goes up
    // to the root instead of stopping at the superview.
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        // Matches are gathered per ancestor and removed after the inner loop, so the list being
        // iterated does not change under it.
        std::vector<std::shared_ptr<ui::LayoutConstraint>> involving;
        for (auto& constraint : ancestor->constraints()) {
            if (involves(*constraint, view))
                involving.push_back(constraint);
        }
        ancestor->removeConstraints(involving);
    }
    removeConstraints(view);
    view.setTranslatesAutoresizingMaskIntoConstraints(true);
}

std::vector<std::shared_ptr<ui::View>> getAllSubviews(const ui::View& view)
{
    std::vector<std::shared_ptr<ui::View>> all;
    appendDescendants(view, all);
    return all;
}

std::shared_ptr<ResizeView> ResizeView::create(gfx::Rect frame)
{
    // `observeOrientation` uses `shared_from_this()`, which works only once a shared pointer owns
    // the view, so it is called here and not in the constructor.
    auto view = std::shared_ptr<ResizeView>(new ResizeView(frame));
    view->observeOrientation();
    return view;
}

void ResizeView::observeOrientation()
{
    // The view holds the observer token, and the callback holds the view only weakly, so the
    // subscription does not keep the view alive.
    std::weak_ptr<ResizeView> weak = std::static_pointer_cast<ResizeView>(shared_from_this());
    m_orientationObserver = pf::NotificationCenter::defaultCenter().addObserver(
        deviceOrientationDidChangeNotification, [weak](const pf::Notification&) {
            // The weak pointer is locked at delivery, because the view may be gone by the time a
            // queued call runs on the main thread. The lock keeps it alive during
            // `resizeEverything()`.
            auto deliver = [weak] {
                if (auto view = weak.lock())
                    view->resizeEverything();
            };
            if (pf::isMainThread())
                deliver();
            else
                mainThread(deliver);
        });
}

ResizeView::ResizeView(gfx::Rect frame)
    : View(frame)
{
}

}
