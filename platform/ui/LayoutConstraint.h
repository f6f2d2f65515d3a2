#pragma once
// LayoutConstraint: a linear relation between two edges or sizes of views, resolved into frames by the layout pass.

#include "platform/core/Result.h"
#include "platform/graphics/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

/// The part of an item a constraint speaks of. Leading and trailing are left and right: the layer lays out left
/// to right only.
enum class LayoutAttribute {
    notAnAttribute,
    left,
    right,
    top,
    bottom,
    leading,
    trailing,
    width,
    height,
    centerX,
    centerY
};

enum class LayoutRelation { lessThanOrEqual, equal, greaterThanOrEqual };

/// A view, or the part of it the window's safe-area insets leave uncovered (its safe-area guide).
struct LayoutItem {
    std::weak_ptr<View> view;
    bool safeArea { false };

    static LayoutItem of(const std::shared_ptr<View>& view) { return { view, false }; }
    static LayoutItem safeAreaOf(const std::shared_ptr<View>& view) { return { view, true }; }
    bool operator==(const LayoutItem& other) const
    {
        return !view.owner_before(other.view) && !other.view.owner_before(view) && safeArea == other.safeArea;
    }
};

class LayoutConstraint;

/// One attribute of an item; its `constraint…` operations make an inactive constraint with it as the first item.
struct LayoutAnchor {
    LayoutItem item;
    LayoutAttribute attribute { LayoutAttribute::notAnAttribute };

    std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutAnchor&, double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const LayoutAnchor&, double constant = 0) const;
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const LayoutAnchor&, double constant = 0) const;
    /// A size relative to another size: this = multiplier × other + constant.
    std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutAnchor&, double multiplier, double constant) const;
    /// A constant size (width or height anchors).
    std::shared_ptr<LayoutConstraint> constraintEqualToConstant(double) const;
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualToConstant(double) const;
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualToConstant(double) const;
};

/// The anchors of a view, or of its safe-area guide when `safeArea` is true.
LayoutAnchor anchor(const std::shared_ptr<View>&, LayoutAttribute, bool safeArea = false);

/// `first.attribute  relation  multiplier × second.attribute + constant`, or `relation constant` without a second
/// item. An active constraint is held by the nearest common ancestor of its items (the first item itself when there
/// is no second); the items are held weakly, so a constraint whose view has gone does nothing.
///
/// How the layout pass resolves them: when a view lays out, each of its subviews that does not translate its
/// autoresizing mask gets its frame from the active constraints whose first or second item it is, collected from
/// itself and its ancestors, strongest priority first and then in order of activation. A constraint between two
/// views both placed by constraints places its first item only; one whose first item is an ancestor, a guide or a
/// view placed by its frame places its second item. On each axis an edge, the
/// centre and the size are the unknowns; the first two equalities that name different unknowns fix the axis, and
/// any further equality on it yields. An axis with one fixed unknown keeps its current size (or its current
/// origin, when the size is the one fixed); an axis with none keeps its frame. Inequalities then clamp what was
/// resolved: a size moves its far edge (its near edge when only the far one was fixed), an edge moves the view when
/// the size was fixed and stretches it otherwise. Items are read at their model frames, in the superview's space;
/// siblings are laid out in subview order, so one constrained to an earlier sibling sees its new frame.
/// Main thread only.
class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    static constexpr float required = 1000;

    static std::shared_ptr<LayoutConstraint> create(LayoutItem first, LayoutAttribute, LayoutRelation,
        LayoutItem second, LayoutAttribute, double multiplier = 1, double constant = 0);
    /// A constraint without a second item: `first.attribute relation constant`.
    static std::shared_ptr<LayoutConstraint> create(LayoutItem first, LayoutAttribute, LayoutRelation, double constant);

    std::shared_ptr<View> firstItem() const { return m_first.view.lock(); }
    const LayoutItem& first() const { return m_first; }
    LayoutAttribute firstAttribute() const { return m_firstAttribute; }
    LayoutRelation relation() const { return m_relation; }
    std::shared_ptr<View> secondItem() const { return m_second.view.lock(); }
    const LayoutItem& second() const { return m_second; }
    LayoutAttribute secondAttribute() const { return m_secondAttribute; }
    double multiplier() const { return m_multiplier; }

    double constant() const { return m_constant; }
    /// Schedules a layout pass of the views it places.
    void setConstant(double);
    float priority() const { return m_priority; }
    void setPriority(float);
    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(std::string identifier) { m_identifier = std::move(identifier); }

    bool isActive() const { return !m_holder.expired(); }
    /// Installs it on the nearest common ancestor of its items; fails when they share none.
    pf::Result<void> activate();
    void deactivate();
    /// The view that holds it while it is active.
    std::shared_ptr<View> holder() const { return m_holder.lock(); }
    /// Rises with every activation; the layout pass applies constraints of one priority in this order.
    unsigned long activationOrder() const { return m_order; }

    /// Activates each in order; stops at, and returns, the first that fails.
    static pf::Result<void> activate(const std::vector<std::shared_ptr<LayoutConstraint>>&);
    static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>&);

    /// A one-line description for the console, e.g. "View(0x…).width == 120".
    std::string description() const;

private:
    LayoutConstraint() = default;
    friend class View;
    void installed(const std::shared_ptr<View>& holder);
    void uninstalled() { m_holder.reset(); }
    void scheduleLayout();

    LayoutItem m_first;
    LayoutAttribute m_firstAttribute { LayoutAttribute::notAnAttribute };
    LayoutRelation m_relation { LayoutRelation::equal };
    LayoutItem m_second;
    LayoutAttribute m_secondAttribute { LayoutAttribute::notAnAttribute };
    double m_multiplier { 1 };
    double m_constant { 0 };
    float m_priority { required };
    std::string m_identifier;
    std::weak_ptr<View> m_holder;
    unsigned long m_order { 0 };
};

/// Frames a view's subviews from their constraints; the layout pass calls it before the view's own layout.
void resolveConstraintsOfSubviews(View&);

/// The size a view's constraints ask for, for a container that sizes itself around its content: on each axis the
/// constant size the view's own equality gives it, else the far edge (right, bottom) of the subviews whose far edge
/// is held to its own, plus their spacing, else its current size. Frames its subviews first.
gfx::Size fittingSize(View&);

}
