#pragma once
// ScrollView: a view whose bounds origin moves over a larger content area, by dragging, the wheel or code.

#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace ui {

class DisplayLink;
class PanGestureRecognizer;

/// The content offset is the bounds origin, kept between zero and the content size less the bounds size (per
/// axis, never below zero). A drag scrolls the axes where the content is larger than the view, then coasts to a
/// stop from the lift's velocity. A drag that starts on a control that is tracking its touch leaves the control in
/// charge. Clips to its bounds; scroll indicators show while it moves. Main thread only.
class ScrollView : public View {
public:
    static std::shared_ptr<ScrollView> create(gfx::Rect frame = {});
    ~ScrollView() override;

    gfx::Size contentSize() const { return m_contentSize; }
    void setContentSize(gfx::Size);
    gfx::Point contentOffset() const { return bounds().origin; }
    void setContentOffset(gfx::Point, bool animated = false);
    /// The largest offset on each axis.
    gfx::Point maximumContentOffset() const;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool);
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVertical = shows; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontal = shows; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_deceleration != nullptr; }

    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return m_pan; }
    /// The wheel scrolls the content as a drag by `by` would, on the axes the content is larger than the view
    /// along, each turn adding to the last (no coasting after it); false when it cannot scroll that way at all.
    bool handleWheel(gfx::Point by) override;
    /// Where the owner moves the content itself while scrolling is off (pages turned one at a time): a turn of the
    /// wheel goes here instead, with what it would move the content by; true when it was used.
    std::function<bool(gfx::Point by)> onWheelWhileScrollingIsOff;
    /// Runs after every change of the content offset.
    std::function<void(ScrollView&)> onScroll;
    /// Runs when a drag ends, told whether the content goes on moving by itself.
    std::function<void(ScrollView&, bool willDecelerate)> onEndDragging;
    /// Runs when an animated setContentOffset() has come to its end.
    std::function<void(ScrollView&)> onEndScrollingAnimation;

protected:
    explicit ScrollView(gfx::Rect frame);
    /// Adds the drag recognizer and the indicators; `create()` of every subclass calls it.
    void setup();
    void layoutSubviews() override;
    bool scrollsContent() const override { return !drawsContent(); }

private:
    void handlePan();
    void decelerate(gfx::Point velocity);
    void stopDeceleration();
    gfx::Point clamped(gfx::Point) const;
    void applyOffset(gfx::Point);
    void updateIndicators(bool visible);

    gfx::Size m_contentSize;
    bool m_scrollEnabled { true };
    bool m_showsVertical { true };
    bool m_showsHorizontal { true };
    bool m_dragging { false };
    gfx::Point m_dragStartOffset;
    gfx::Point m_velocity;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    std::shared_ptr<DisplayLink> m_deceleration;
    std::shared_ptr<View> m_verticalIndicator;
    std::shared_ptr<View> m_horizontalIndicator;
};

}
