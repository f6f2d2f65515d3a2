#pragma once
// View geometry and placement: named edges, centre and size of a view's frame, placing it against its superview or
// between siblings, and a few geometric queries.

#include "platform/graphics/Rect.h"

#include <memory>
#include <vector>

namespace ui {
class View;
}

namespace orv {

/// The superview edges `position` pins a view to.
enum class ViewPosition { right, bottom };

// Frame accessors, in the superview's points; a setter changes only what its name says and keeps the rest.
double x(const ui::View&);
void setX(ui::View&, double);
inline double left(const ui::View& view)
{
    return x(view);
}
inline void setLeft(ui::View& view, double value)
{
    setX(view, value);
}
double y(const ui::View&);
void setY(ui::View&, double);
inline double top(const ui::View& view)
{
    return y(view);
}
inline void setTop(ui::View& view, double value)
{
    setY(view, value);
}
double width(const ui::View&);
void setWidth(ui::View&, double);
double height(const ui::View&);
void setHeight(ui::View&, double);
gfx::Point origin(const ui::View&);
void setOrigin(ui::View&, gfx::Point);
/// Setting moves the view so that its right edge lies at the value; the width is kept.
double rightX(const ui::View&);
void setRightX(ui::View&, double);
inline double right(const ui::View& view)
{
    return rightX(view);
}
inline void setRight(ui::View& view, double value)
{
    setRightX(view, value);
}
double bottomY(const ui::View&);
void setBottomY(ui::View&, double);
inline double bottom(const ui::View& view)
{
    return bottomY(view);
}
inline void setBottom(ui::View& view, double value)
{
    setBottomY(view, value);
}
double centerX(const ui::View&);
void setCenterX(ui::View&, double);
double centerY(const ui::View&);
void setCenterY(ui::View&, double);
/// Setting makes the width twice the value, origin and height kept.
double halfWidth(const ui::View&);
void setHalfWidth(ui::View&, double);
double halfHeight(const ui::View&);
void setHalfHeight(ui::View&, double);
/// The centre in the view's own coordinates: (halfWidth, halfHeight).
gfx::Point centerPoint(const ui::View&);
/// Width over height; a height of 0 gives what floating-point division gives.
double prop(const ui::View&);
inline double frameAspectRatio(const ui::View& view)
{
    return prop(view);
}
bool isVisible(const ui::View&);

/// A view of type T (made by its `create(frame)`) at the origin: a square, a width and height, or a size pair.
template <typename T> std::shared_ptr<T> makeView(double width)
{
    return T::create(gfx::Rect(0, 0, width, width));
}
template <typename T> std::shared_ptr<T> makeView(double width, double height)
{
    return T::create(gfx::Rect(0, 0, width, height));
}
template <typename T> std::shared_ptr<T> makeView(gfx::Size wh)
{
    return T::create(gfx::Rect(0, 0, wh.width, wh.height));
}

// Placement. The superview forms do nothing without a superview, except where noted.
void centerInSuperView(ui::View&);
void horizontallyCenterInSuperView(ui::View&);
void verticallyCenterInSuperView(ui::View&);
/// Centres the view vertically in the gap between an upper view `a` and a lower view `b`.
void centerVerticallyBetween(ui::View&, const ui::View& a, const ui::View& b);
void centerHorizontallyBetween(ui::View&, const ui::View& a, const ui::View& b);
void placeAtBottom(ui::View&);
void flushRight(ui::View&, double margin = 0);
void flushBottom(ui::View&, double margin);
/// Puts the view at (offset, offset), even without a superview, then against the superview's listed edges.
void position(ui::View&, const std::vector<ViewPosition>& positions, double offset);
/// Shrinks the view to the largest rectangle of the width-to-height ratio inside its frame, same centre.
void resizeForAspectRatio(ui::View&, double ratio);
/// Removes every subview, in order.
void empty(ui::View&);
inline void clearOut(ui::View& view)
{
    empty(view);
}

// Queries.
/// The centre x the view would have with its left edge at `value`.
double moveX(const ui::View&, double value);
double moveY(const ui::View&, double value);
/// Where a ray from the middle of the frame at a compass bearing (0 up, 90 right) leaves the frame, in the
/// superview's coordinates.
gfx::Point edgeScreenIntersection(const ui::View&, double degrees);
/// Whether the two views' bounds meet once both are converted into `in`'s coordinates.
bool overlaps(const ui::View&, const ui::View& other, const ui::View& in);

}
