/*
 * Turns layout constraints into view frames by direct substitution on one axis at a time, with no
 * simultaneous solving. Activating a constraint stores it on the nearest common ancestor of its
 * items and marks the views concerned for layout. resolveConstraintsOfSubviews then visits the
 * subviews in order, gathers the constraints that name a child, rewrites them as demands on that
 * child, fixes up to two equalities per axis by priority, and finally clamps by the inequalities.
 * Demands are computed from the frames other views have at that moment, so the order of subviews
 * matters. fittingSize runs the same pass before it measures.
 */
#include "platform/ui/LayoutConstraint.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace ui {

namespace {

// Breaks ties between constraints of equal priority. It is advanced without a lock, so
// installation has to stay on the main thread, as View::addConstraint asserts.
unsigned long nextActivationOrder = 0;

// The values of horizontal and vertical, 0 and 1, index the two-element array in
// placeFromConstraints. The value none would fall outside it and is filtered out before indexing.
enum class Axis { horizontal, vertical, none };
// The values index AxisSolution::slots, so a new slot needs a larger array there as well as a
// branch in resolve and clamp.
enum class Slot { start, end, center, size };

Axis axisOf(LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::right:
    case LayoutAttribute::leading:
    case LayoutAttribute::trailing:
    case LayoutAttribute::width:
    case LayoutAttribute::centerX:
        return Axis::horizontal;
    case LayoutAttribute::top:
    case LayoutAttribute::bottom:
    case LayoutAttribute::height:
    case LayoutAttribute::centerY:
        return Axis::vertical;
    case LayoutAttribute::notAnAttribute:
        return Axis::none;
    }
    return Axis::none;
}

// Leading shares a slot with left and trailing with right, so there is no mirroring for
// right-to-left layouts. The default covers width and height; notAnAttribute lands there too, but
// placeFromConstraints drops it by its axis first.
Slot slotOf(LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
    case LayoutAttribute::top:
        return Slot::start;
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
    case LayoutAttribute::bottom:
        return Slot::end;
    case LayoutAttribute::centerX:
    case LayoutAttribute::centerY:
        return Slot::center;
    default:
        return Slot::size;
    }
}

double attributeValue(const gfx::Rect& rect, LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
        return rect.minX();
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
        return rect.maxX();
    case LayoutAttribute::top:
        return rect.minY();
    case LayoutAttribute::bottom:
        return rect.maxY();
    case LayoutAttribute::width:
        return rect.width();
    case LayoutAttribute::height:
        return rect.height();
    case LayoutAttribute::centerX:
        return rect.midX();
    case LayoutAttribute::centerY:
        return rect.midY();
    case LayoutAttribute::notAnAttribute:
        return 0;
    }
    return 0;
}

/// The part of a view's bounds the window's safe-area insets leave uncovered, in the view's own space.
gfx::Rect safeAreaRect(const View& view)
{
    Window* window = view.window();
    // Outside a window there are no insets to apply, so the whole bounds count as safe.
    if (!window)
        return view.bounds();
    gfx::Rect safe = window->bounds().inset(window->safeAreaInsets());
    // The safe rectangle starts out in the window's own space, so it needs converting for a view
    // other than the window itself.
    gfx::Rect local = window == &view ? safe : window->convertRectTo(safe, &view);
    gfx::Rect clipped = local.intersection(view.bounds());
    // A view wholly outside the safe area yields a zero-sized rectangle at its bounds origin,
    // which gives its edges usable values where a null rectangle might not.
    return clipped.isNull() ? gfx::Rect(view.bounds().origin, gfx::Size {}) : clipped;
}

/// The item's rectangle in the space of `space` (the superview of the view being placed).
std::optional<gfx::Rect> itemRect(const LayoutItem& item, const View& space)
{
    auto view = item.view.lock();
    if (!view)
        return std::nullopt;
    gfx::Rect own = item.safeArea ? safeAreaRect(*view) : view->bounds();
    // The bounds of the space itself are already in the wanted coordinates, which are those its
    // subviews' frames use.
    if (view.get() == &space)
        return own;
    return view->convertRectTo(own, &space);
}

// A safe-area item does not count as the view itself: a constraint on a view's safe area serves as
// a reference for others and does not move that view. An expired item locks to null and so matches
// no view.
bool isItem(const LayoutItem& item, const View& view)
{
    return !item.safeArea && item.view.lock().get() == &view;
}

// Needed when an inequality is read from its other side, or divided by a negative number; an
// equality is unaffected.
LayoutRelation flipped(LayoutRelation relation)
{
    switch (relation) {
    case LayoutRelation::lessThanOrEqual:
        return LayoutRelation::greaterThanOrEqual;
    case LayoutRelation::greaterThanOrEqual:
        return LayoutRelation::lessThanOrEqual;
    case LayoutRelation::equal:
        return LayoutRelation::equal;
    }
    return relation;
}

/// What one constraint asks of the view being placed: its attribute related to a value.
struct Demand {
    LayoutAttribute attribute;
    LayoutRelation relation;
    double value;
};

// Solves the constraint for whichever side the view is on, with the other side read from its
// current rectangle. For first.left == 2 * view.right + 10 and first.left at 110, the demand on
// the view is right == (110 - 10) / 2 = 50. Returns nothing when the constraint does not place
// this view or the other item has expired.
std::optional<Demand> demandOn(const LayoutConstraint& constraint, const View& view, const View& space)
{
    bool isFirst = isItem(constraint.first(), view);
    bool isSecond
        = constraint.secondAttribute() != LayoutAttribute::notAnAttribute && isItem(constraint.second(), view);
    if (isSecond && !isFirst) {
        // A constraint places its first item when that one is placed by constraints; only otherwise its second.
        auto first = constraint.firstItem();
        // Without this test, two siblings that are both placed by constraints would each be moved
        // to satisfy the same relation. A view inside the first item is exempt, so a container's
        // constraint such as parent.right == child.right + 8 can still place the child.
        if (first && !constraint.first().safeArea && !first->translatesAutoresizingMaskIntoConstraints()
            && !view.isDescendantOf(*first))
            return std::nullopt;
    }
    if (isFirst && isSecond)
        return std::nullopt; // A relation of the view to itself (an aspect ratio) is not resolved.
    if (isFirst) {
        if (constraint.secondAttribute() == LayoutAttribute::notAnAttribute)
            return Demand { constraint.firstAttribute(), constraint.relation(), constraint.constant() };
        auto other = itemRect(constraint.second(), space);
        if (!other)
            return std::nullopt;
        double value
            = constraint.multiplier() * attributeValue(*other, constraint.secondAttribute()) + constraint.constant();
        return Demand { constraint.firstAttribute(), constraint.relation(), value };
    }
    // With a multiplier of zero the second item has no influence on the relation, and the division
    // below would be by zero.
    if (isSecond && constraint.multiplier() != 0) {
        auto other = itemRect(constraint.first(), space);
        if (!other)
            return std::nullopt;
        double value
            = (attributeValue(*other, constraint.firstAttribute()) - constraint.constant()) / constraint.multiplier();
        // Solving for the second side reverses an inequality once, and a negative multiplier
        // reverses it again. With a >= 2 * b + 10 and a at 110, b must be <= 50; with a >= -2 * b
        // + 10 and a at -90, b must be >= 50.
        LayoutRelation relation = constraint.relation();
        if (constraint.multiplier() < 0)
            relation = flipped(relation);
        return Demand { constraint.secondAttribute(), flipped(relation), value };
    }
    return std::nullopt;
}

/// One axis of the frame being resolved.
struct AxisSolution {
    // Known values by Slot. At most two are set, because two distinct ones determine both the
    // origin and the length.
    std::optional<double> slots[4];
    int fixed { 0 };

    bool has(Slot slot) const { return slots[int(slot)].has_value(); }

    // The first value for a slot wins and a third slot is ignored, so callers must offer
    // equalities from the highest priority down. A repeat for a filled slot does not use up one of
    // the two places.
    void fix(Slot slot, double value)
    {
        if (has(slot) || fixed == 2)
            return; // A conflicting or redundant equality yields.
        slots[int(slot)] = value;
        ++fixed;
    }

    /// Origin and length from the fixed unknowns, keeping the current ones where too few are fixed.
    void resolve(double& start, double& size) const
    {
        auto get = [&](Slot slot) { return *slots[int(slot)]; };
        // The length is taken first because the single-slot branches below derive the origin from
        // it. The branches that overwrite it need two other slots, which cannot be set together
        // with a fixed size.
        if (has(Slot::size))
            size = get(Slot::size);
        if (has(Slot::start) && has(Slot::end)) {
            start = get(Slot::start);
            size = get(Slot::end) - start;
        } else if (has(Slot::start) && has(Slot::center)) {
            // Start 10 and center 60 give a length of 2 * (60 - 10) = 100.
            start = get(Slot::start);
            size = 2 * (get(Slot::center) - start);
        } else if (has(Slot::end) && has(Slot::center)) {
            // End 110 and center 60 give a length of 100, and from that a start of 10.
            size = 2 * (get(Slot::end) - get(Slot::center));
            start = get(Slot::end) - size;
        } else if (has(Slot::start)) {
            start = get(Slot::start);
        } else if (has(Slot::end)) {
            // With the end alone fixed, the current length is kept: end 110 and length 40 put the
            // start at 70.
            start = get(Slot::end) - size;
        } else if (has(Slot::center)) {
            start = get(Slot::center) - size / 2;
        }
        // Crossed edges collapse to zero length. Start 100 with end 80 stays at 100. When the end
        // is fixed without the start, the origin moves onto the end: end 50 with center 80 gives
        // length -60 and start 110, and adding the two brings the start back to 50.
        if (size < 0) {
            if (has(Slot::end) && !has(Slot::start))
                start += size;
            size = 0;
        }
    }

    // Corrects the resolved origin and length if they break one inequality, and leaves them alone
    // otherwise. It works on the result of earlier clamps and can override a fixed equality; which
    // slots were fixed decides what gives way.
    void clamp(const Demand& demand, double& start, double& size) const
    {
        Slot slot = slotOf(demand.attribute);
        double current = slot == Slot::start ? start
            : slot == Slot::end              ? start + size
            : slot == Slot::center           ? start + size / 2
                                             : size;
        bool violated = demand.relation == LayoutRelation::greaterThanOrEqual ? current < demand.value
            : demand.relation == LayoutRelation::lessThanOrEqual              ? current > demand.value
                                                                              : false;
        if (!violated)
            return;
        // Positive when a minimum is not met, negative when a maximum is exceeded.
        double delta = demand.value - current;
        bool keepsEnd = has(Slot::end) && !has(Slot::start);
        switch (slot) {
        case Slot::size:
            // Growing a length anchored at its end must move the start back. With start 70, length
            // 40 and a minimum length of 60, the start becomes 50 and the end stays at 110.
            if (keepsEnd)
                start -= delta;
            size = std::max(0.0, demand.value);
            break;
        case Slot::center:
            start += delta;
            break;
        case Slot::start:
            // The view moves as a whole unless its end is fixed and its size is free. In that case
            // the length absorbs the change: start 10 and end 110 with a minimum start of 30 give
            // start 30 and length 80.
            if (has(Slot::size) || fixed == 0 || !has(Slot::end)) {
                start += delta;
            } else {
                start += delta;
                size = std::max(0.0, size - delta);
            }
            break;
        case Slot::end:
            // Mirrors the start case: with the start fixed and the size free, only the length
            // changes. Start 10 and length 200 with a maximum end of 110 give length 100.
            if (has(Slot::size) || fixed == 0 || !has(Slot::start))
                start += delta;
            else
                size = std::max(0.0, size + delta);
            break;
        }
    }
};

// Looks on the view and on all its ancestors, since activate() may have installed a constraint at
// any of those levels. A constraint has one holder at a time, so it is not collected twice.
std::vector<std::shared_ptr<LayoutConstraint>> constraintsPlacing(const View& view)
{
    std::vector<std::shared_ptr<LayoutConstraint>> found;
    auto consider = [&](const View& holder) {
        for (auto& constraint : holder.constraints()) {
            if (isItem(constraint->first(), view)
                || (constraint->secondAttribute() != LayoutAttribute::notAnAttribute
                    && isItem(constraint->second(), view)))
                found.push_back(constraint);
        }
    };
    consider(view);
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview())
        consider(*ancestor);
    // Highest priority first, then earliest activated. This order decides which equalities
    // AxisSolution::fix accepts and in what order the inequalities are applied.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a->priority() != b->priority())
            return a->priority() > b->priority();
        return a->activationOrder() < b->activationOrder();
    });
    return found;
}

// Computes the view's frame in the coordinates of its superview, passed as space. A view that no
// constraint names keeps its frame untouched.
void placeFromConstraints(View& view, const View& space)
{
    auto constraints = constraintsPlacing(view);
    if (constraints.empty())
        return;
    AxisSolution axes[2];
    std::vector<Demand> inequalities;
    for (auto& constraint : constraints) {
        auto demand = demandOn(*constraint, view, space);
        if (!demand)
            continue;
        Axis axis = axisOf(demand->attribute);
        if (axis == Axis::none)
            continue;
        // Equalities are collected in full before any inequality is applied, because clamp needs
        // to know which slots ended up fixed.
        if (demand->relation == LayoutRelation::equal)
            axes[int(axis)].fix(slotOf(demand->attribute), demand->value);
        else
            inequalities.push_back(*demand);
    }
    // The current frame supplies whatever the constraints leave open, so an axis without demands
    // stays as it is.
    gfx::Rect frame = view.frame();
    double x = frame.minX(), width = frame.width(), y = frame.minY(), height = frame.height();
    axes[0].resolve(x, width);
    axes[1].resolve(y, height);
    for (auto& demand : inequalities) {
        if (axisOf(demand.attribute) == Axis::horizontal)
            axes[0].clamp(demand, x, width);
        else
            axes[1].clamp(demand, y, height);
    }
    gfx::Rect resolved { x, y, width, height };
    // A view already in place is not set again, so repeating the pass over a settled layout makes
    // no setFrame calls.
    if (resolved != frame)
        view.setFrame(resolved);
}

// Climbs from a until it meets an ancestor of b. A constraint without a second item is held by its
// first item itself; views in separate trees give null, which activate() reports as an error.
std::shared_ptr<View> nearestCommonAncestor(const std::shared_ptr<View>& a, const std::shared_ptr<View>& b)
{
    if (!b)
        return a;
    for (auto candidate = a; candidate; candidate = candidate->superview()) {
        if (b->isDescendantOf(*candidate))
            return candidate;
    }
    return nullptr;
}

// A null other selects the constant form, which ignores the multiplier.
std::shared_ptr<LayoutConstraint> make(
    const LayoutAnchor& anchor, LayoutRelation relation, const LayoutAnchor* other, double multiplier, double constant)
{
    if (other)
        return LayoutConstraint::create(
            anchor.item, anchor.attribute, relation, other->item, other->attribute, multiplier, constant);
    return LayoutConstraint::create(anchor.item, anchor.attribute, relation, constant);
}

const char* attributeName(LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::left:
        return "left";
    case LayoutAttribute::right:
        return "right";
    case LayoutAttribute::top:
        return "top";
    case LayoutAttribute::bottom:
        return "bottom";
    case LayoutAttribute::leading:
        return "leading";
    case LayoutAttribute::trailing:
        return "trailing";
    case LayoutAttribute::width:
        return "width";
    case LayoutAttribute::height:
        return "height";
    case LayoutAttribute::centerX:
        return "centerX";
    case LayoutAttribute::centerY:
        return "centerY";
    case LayoutAttribute::notAnAttribute:
        return "none";
    }
    return "none";
}

// An expired view prints as a null address, so a description can still be made after its views are
// gone.
std::string itemName(const LayoutItem& item)
{
    std::ostringstream out;
    auto view = item.view.lock();
    out << "View(" << static_cast<const void*>(view.get()) << ")";
    if (item.safeArea)
        out << ".safeArea";
    return out.str();
}

}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintEqualTo(const LayoutAnchor& other, double constant) const
{
    return make(*this, LayoutRelation::equal, &other, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintGreaterThanOrEqualTo(
    const LayoutAnchor& other, double constant) const
{
    return make(*this, LayoutRelation::greaterThanOrEqual, &other, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintLessThanOrEqualTo(
    const LayoutAnchor& other, double constant) const
{
    return make(*this, LayoutRelation::lessThanOrEqual, &other, 1, constant);
}

// The multiplier applies before the constant: half of a 200-point width plus 10 asks for 110.
std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintEqualTo(
    const LayoutAnchor& other, double multiplier, double constant) const
{
    return make(*this, LayoutRelation::equal, &other, multiplier, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintEqualToConstant(double constant) const
{
    return make(*this, LayoutRelation::equal, nullptr, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintGreaterThanOrEqualToConstant(double constant) const
{
    return make(*this, LayoutRelation::greaterThanOrEqual, nullptr, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintLessThanOrEqualToConstant(double constant) const
{
    return make(*this, LayoutRelation::lessThanOrEqual, nullptr, 1, constant);
}

// The item refers to the view weakly, so an anchor, or a constraint made from it, does not keep
// the view alive.
LayoutAnchor anchor(const std::shared_ptr<View>& view, LayoutAttribute attribute, bool safeArea)
{
    return { LayoutItem { view, safeArea }, attribute };
}

// Stores the terms without checking them. The constraint has no effect on layout until a view
// holds it.
std::shared_ptr<LayoutConstraint> LayoutConstraint::create(LayoutItem first, LayoutAttribute firstAttribute,
    LayoutRelation relation, LayoutItem second, LayoutAttribute secondAttribute, double multiplier, double constant)
{
    auto constraint = std::shared_ptr<LayoutConstraint>(new LayoutConstraint());
    constraint->m_first = std::move(first);
    constraint->m_firstAttribute = firstAttribute;
    constraint->m_relation = relation;
    constraint->m_second = std::move(second);
    constraint->m_secondAttribute = secondAttribute;
    constraint->m_multiplier = multiplier;
    constraint->m_constant = constant;
    return constraint;
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(
    LayoutItem first, LayoutAttribute attribute, LayoutRelation relation, double constant)
{
    // The empty second item is harmless because the code that uses it either checks for
    // notAnAttribute first or skips a view that fails to lock.
    return create(std::move(first), attribute, relation, {}, LayoutAttribute::notAnAttribute, 1, constant);
}

void LayoutConstraint::setConstant(double constant)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_constant == constant)
        return;
    m_constant = constant;
    if (isActive())
        scheduleLayout();
}

// Clamped to between 1 and required. No reordering is needed here, since constraintsPlacing sorts
// afresh on each call.
void LayoutConstraint::setPriority(float priority)
{
    m_priority = std::clamp(priority, 1.0f, required);
    if (isActive())
        scheduleLayout();
}

// Both items must be alive and already in one view tree, so views are added to their parents
// before their constraints are activated. Activating again after a move in the tree transfers the
// constraint to the new common ancestor; if the holder is unchanged nothing happens.
pf::Result<void> LayoutConstraint::activate()
{
    ORV_ASSERT_MAIN_THREAD();
    auto first = firstItem();
    if (!first)
        return pf::Error { pf::ErrorCode::invalidArgument, "The constraint's first item no longer exists." };
    std::shared_ptr<View> second;
    if (m_secondAttribute != LayoutAttribute::notAnAttribute) {
        second = secondItem();
        if (!second)
            return pf::Error { pf::ErrorCode::invalidArgument, "The constraint's second item no longer exists." };
    }
    auto holder = nearestCommonAncestor(first, second);
    if (!holder)
        return pf::Error { pf::ErrorCode::invalidArgument, "The constraint's items share no common ancestor." };
    holder->addConstraint(shared_from_this());
    return {};
}

void LayoutConstraint::deactivate()
{
    ORV_ASSERT_MAIN_THREAD();
    if (auto holder = this->holder())
        holder->removeConstraint(shared_from_this());
    m_holder.reset();
}

// Stops at the first failure and returns it. The constraints before it stay active, so a caller
// wanting all or nothing has to deactivate them.
pf::Result<void> LayoutConstraint::activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints)
{
    for (auto& constraint : constraints) {
        if (auto result = constraint->activate(); !result)
            return result;
    }
    return {};
}

void LayoutConstraint::deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints)
{
    for (auto& constraint : constraints)
        constraint->deactivate();
}

// Leaves out a multiplier of 1, a zero constant after a second item, and the required priority. A
// constant of -8 is written as " - 8", with the sign separate from the magnitude.
std::string LayoutConstraint::description() const
{
    std::ostringstream out;
    out << itemName(m_first) << '.' << attributeName(m_firstAttribute) << ' '
        << (m_relation == LayoutRelation::equal                    ? "=="
                   : m_relation == LayoutRelation::lessThanOrEqual ? "<="
                                                                   : ">=")
        << ' ';
    if (m_secondAttribute != LayoutAttribute::notAnAttribute) {
        out << itemName(m_second) << '.' << attributeName(m_secondAttribute);
        if (m_multiplier != 1)
            out << " * " << m_multiplier;
        if (m_constant != 0)
            out << (m_constant < 0 ? " - " : " + ") << std::abs(m_constant);
    } else {
        out << m_constant;
    }
    if (m_priority != required)
        out << " @" << m_priority;
    if (!m_identifier.empty())
        out << " (" << m_identifier << ')';
    return out.str();
}

// Every installation takes a new number, so a constraint that is removed and added again ranks
// behind its equals in priority.
void LayoutConstraint::installed(const std::shared_ptr<View>& holder)
{
    m_holder = holder;
    m_order = nextActivationOrder++;
}

// A child is placed while its superview is being resolved, so marking the items alone would not be
// enough to have them placed again. Marking the items as well covers the case where one of them is
// the container whose subviews depend on it.
void LayoutConstraint::scheduleLayout()
{
    for (const LayoutItem* item : { &m_first, &m_second }) {
        auto view = item->view.lock();
        if (!view)
            continue;
        view->setNeedsLayout();
        if (auto superview = view->superview())
            superview->setNeedsLayout();
    }
}

void resolveConstraintsOfSubviews(View& view)
{
    // Iterates over a copy, so the loop stays valid if setting a frame leads to a change in the
    // subview list.
    auto children = view.subviews();
    // One pass, without iteration to a fixed point: a child that refers to an earlier sibling sees
    // its new frame, while one that refers to a later sibling sees the frame from before this
    // pass.
    for (auto& child : children) {
        if (!child->translatesAutoresizingMaskIntoConstraints())
            placeFromConstraints(*child, view);
    }
}

// Moves the constrained subviews as a side effect, then returns the size that the view's own
// constraints imply. The view's own bounds are not changed here.
gfx::Size fittingSize(View& view)
{
    resolveConstraintsOfSubviews(view);
    gfx::Size size = view.bounds().size;
    auto measure = [&](LayoutAttribute sizeAttribute, LayoutAttribute farEdge, double& length) {
        for (auto& constraint : view.constraints()) {
            // A fixed length on the view itself, such as width == 200, settles the axis at once,
            // before any child is considered. The first such constraint in the list is used,
            // whatever its priority.
            if (isItem(constraint->first(), view) && constraint->firstAttribute() == sizeAttribute
                && constraint->secondAttribute() == LayoutAttribute::notAnAttribute
                && constraint->relation() == LayoutRelation::equal) {
                length = constraint->constant();
                return;
            }
        }
        std::optional<double> reach;
        for (auto& constraint : view.constraints()) {
            // Of the rest, only plain equalities between two far edges say how much room to leave
            // after a child.
            if (constraint->relation() != LayoutRelation::equal || constraint->multiplier() != 1
                || constraint->firstAttribute() != farEdge || constraint->secondAttribute() != farEdge)
                continue;
            // child.far == view.far + c puts the view's far edge c before the child's; view.far == child.far + c after.
            auto first = constraint->firstItem();
            auto second = constraint->secondItem();
            if (!first || !second || constraint->first().safeArea || constraint->second().safeArea)
                continue;
            std::shared_ptr<View> child;
            double gap = 0;
            if (second.get() == &view && first->superview().get() == &view) {
                child = first;
                // For child.right == view.right - 16 the gap is 16, so a child ending at 184 asks
                // for a width of 200.
                gap = -constraint->constant();
            } else if (first.get() == &view && second->superview().get() == &view) {
                child = second;
                gap = constraint->constant();
            } else {
                continue;
            }
            LayoutAttribute nearEdge
                = sizeAttribute == LayoutAttribute::width ? LayoutAttribute::left : LayoutAttribute::top;
            // The near edge of the bounds is subtracted because child frames are measured in
            // bounds coordinates, whose origin need not be zero. If the child's far edge was
            // itself placed from the view's, this gives back the current length.
            double edge = attributeValue(child->frame(), farEdge) - attributeValue(view.bounds(), nearEdge) + gap;
            // The child reaching furthest decides, so that all the pinned children fit.
            reach = std::max(reach.value_or(edge), edge);
        }
        // Without a pinned child the current length stands.
        if (reach)
            length = std::max(0.0, *reach);
    };
    measure(LayoutAttribute::width, LayoutAttribute::right, size.width);
    measure(LayoutAttribute::height, LayoutAttribute::bottom, size.height);
    return size;
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_translatesAutoresizingMask == translates)
        return;
    m_translatesAutoresizingMask = translates;
    // The superview decides which of its children are placed by constraints, so it is the one that
    // must lay out again.
    if (auto parent = superview())
        parent->setNeedsLayout();
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!constraint)
        return;
    auto previous = constraint->holder();
    // Adding a constraint to its present holder changes nothing and keeps its activation order.
    if (previous.get() == this)
        return;
    // Removal comes first so that uninstalled() for the old holder runs before installed() records
    // the new one.
    if (previous)
        previous->removeConstraint(constraint);
    m_constraints.push_back(constraint);
    constraint->installed(shared_from_this());
    constraint->scheduleLayout();
}

void View::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints)
{
    for (auto& constraint : constraints)
        addConstraint(constraint);
}

// Removing a constraint this view does not hold does nothing. The items keep their last frames
// until the layout scheduled here places them by the constraints that remain.
void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint)
{
    ORV_ASSERT_MAIN_THREAD();
    auto found = std::find(m_constraints.begin(), m_constraints.end(), constraint);
    if (found == m_constraints.end())
        return;
    m_constraints.erase(found);
    constraint->uninstalled();
    constraint->scheduleLayout();
}

void View::removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints)
{
    // Erasing shifts the elements of that list, which would upset both the loop and the reference
    // passed to removeConstraint.
    auto copy = constraints; // The argument may be this view's own list.
    for (auto& constraint : copy)
        removeConstraint(constraint);
}

}
