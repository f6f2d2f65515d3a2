#pragma once
// Adding subviews that keep their size or fill their parent, pinning a view inside its parent or its safe area, and
// the view that is told when the device turns. The ui layer places views by frame and autoresizing masks, so each
// pin sets the frame it stands for and the mask that keeps it as the parent changes size.

#include "platform/core/NotificationCenter.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace orv {

/// The notification a device orientation change posts.
inline constexpr const char* deviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

/// Adds the views in order, each keeping exactly its current width and height; returns the receiver.
ui::View& svFixed(ui::View&, const std::vector<std::shared_ptr<ui::View>>&);
/// Adds the views in order, each filling the receiver and following its size; returns the receiver.
ui::View& svFull(ui::View&, const std::vector<std::shared_ptr<ui::View>>&);
// Each does nothing without a superview.
void fillWithinParent(ui::View&);
/// Fills the superview less the window's safe-area insets (none outside a window).
void fillWithinSafeAreas(ui::View&);
void fillWithinSafeAreasHorizontally(ui::View&);
/// Keeps the height and fills the superview's width.
void fixHeightAutoWidth(ui::View&);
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
    virtual void resizeEverything() {}

private:
    pf::ObserverToken m_orientationObserver;
};

}
