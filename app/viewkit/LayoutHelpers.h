#pragma once
// Adding subviews that keep their size or fill their parent, pinning a view inside its parent or its safe area by
// layout constraints, finding and removing a view's constraints, and the view that is told when the device turns.

#include "platform/core/NotificationCenter.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace orv {

/// The notification a device orientation change posts.
inline constexpr const char* deviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

// Each helper below places its views by constraints: it turns off their autoresizing-mask translation, activates
// its constraints and frames the views at once from them.

/// Adds the views in order, each held to exactly its current width and height by two constant constraints;
/// returns the receiver. Their position stays with their frame or other constraints.
ui::View& svFixed(ui::View&, const std::vector<std::shared_ptr<ui::View>>&);
/// Adds the views in order, each with its four edges equal to the receiver's; returns the receiver.
ui::View& svFull(ui::View&, const std::vector<std::shared_ptr<ui::View>>&);
// Each does nothing without a superview.
/// Top, left, right and bottom equal to the superview's.
void fillWithinParent(ui::View&);
/// Top, bottom, left and right equal to those of the superview's safe-area guide.
void fillWithinSafeAreas(ui::View&);
/// Left and right equal to those of the superview's safe-area guide.
void fillWithinSafeAreasHorizontally(ui::View&);
/// A constant height equal to the current one, then left and right equal to the superview's.
void fixHeightAutoWidth(ui::View&);

/// The text the constraints the platform adds for a view's own size carry in their identifiers.
inline constexpr const char* encapsulatedLayoutIdentifier = "UIView-Encapsulated-Layout";
/// The view's own constraints but those whose identifier names the encapsulated layout.
std::vector<std::shared_ptr<ui::LayoutConstraint>> userAddedConstraints(const ui::View&);
/// Writes the user-added constraints to the console, one a line, then removes them from the view.
void removeUserAddedConstraints(ui::View&);
/// Removes all of the view's own constraints.
void removeConstraints(ui::View&);
/// The constraints of every descendant (in `getAllSubviews` order), then the superview's whose first item is the
/// view, then the view's own.
std::vector<std::shared_ptr<ui::LayoutConstraint>> getAllConstraints(const ui::View&);
void deactivateAllConstraints(const ui::View&);
/// Removes from every ancestor the constraints whose first or second item is the view, then the view's own, and
/// turns its autoresizing-mask translation back on so its frame alone places it again.
void removeAllConstraints(ui::View&);

/// Every descendant, depth first in pre-order; the view itself is not included.
std::vector<std::shared_ptr<ui::View>> getAllSubviews(const ui::View&);

/// A view that calls `resizeEverything()` on the main thread at every device orientation change while it lives.
/// A subclass's own `create()` calls `observeOrientation()` once it holds the view. Main thread only.
class ResizeView : public ui::View {
public:
    static std::shared_ptr<ResizeView> create(gfx::Rect frame = {});

protected:
    explicit ResizeView(gfx::Rect frame);
    void observeOrientation();
    /// Subclasses put their re-layout here; empty in the base.
    virtual void resizeEverything() { }

private:
    pf::ObserverToken m_orientationObserver;
};

}
