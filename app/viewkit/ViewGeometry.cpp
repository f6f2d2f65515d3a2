/*
 * Reads and moves views through their frame and centre, which are in the superview's coordinates.
 * The edge setters are built on the plain x and y setters, and those go through one
 * read-change-write of the frame, so a placement ends in setFrame or setCenter. Placement against
 * a superview uses that superview's width and height, taking its own coordinates to start at 0.
 * Nothing is remembered: a placement is computed once from the current sizes and has to be
 * repeated after a resize.
 */
#include "app/viewkit/ViewGeometry.h"

#include "app/foundation/NumberRounding.h"

#include "platform/core/Assert.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv {

namespace {

// Works on a copy of the frame and sets it back whole, so the parts `change` leaves alone keep
// their values.
void changeFrame(ui::View& view, auto&& change)
{
    gfx::Rect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

}

double x(const ui::View& view)
{
    return view.frame().origin.x;
}
void setX(ui::View& view, double value)
{
    changeFrame(view, [&](gfx::Rect& f) { f.origin.x = value; });
}
double y(const ui::View& view)
{
    return view.frame().origin.y;
}
void setY(ui::View& view, double value)
{
    changeFrame(view, [&](gfx::Rect& f) { f.origin.y = value; });
}
double width(const ui::View& view)
{
    return view.frame().size.width;
}
void setWidth(ui::View& view, double value)
{
    changeFrame(view, [&](gfx::Rect& f) { f.size.width = value; });
}
double height(const ui::View& view)
{
    return view.frame().size.height;
}
void setHeight(ui::View& view, double value)
{
    changeFrame(view, [&](gfx::Rect& f) { f.size.height = value; });
}
gfx::Point origin(const ui::View& view)
{
    return view.frame().origin;
}
void setOrigin(ui::View& view, gfx::Point value)
{
    changeFrame(view, [&](gfx::Rect& f) { f.origin = value; });
}
double rightX(const ui::View& view)
{
    return x(view) + width(view);
}
void setRightX(ui::View& view, double value)
{
    // Moves by the current width, so set the width first: at width 40, a right edge of 100 gives x
    // = 60.
    setX(view, value - width(view));
}
double bottomY(const ui::View& view)
{
    return y(view) + height(view);
}
void setBottomY(ui::View& view, double value)
{
    setY(view, value - height(view));
}
double centerX(const ui::View& view)
{
    return view.center().x;
}
void setCenterX(ui::View& view, double value)
{
    view.setCenter({ value, view.center().y });
}
double centerY(const ui::View& view)
{
    return view.center().y;
}
void setCenterY(ui::View& view, double value)
{
    view.setCenter({ view.center().x, value });
}
double halfWidth(const ui::View& view)
{
    return width(view) / 2;
}
void setHalfWidth(ui::View& view, double value)
{
    // Goes through setWidth(), so the left edge stays and the centre moves.
    setWidth(view, value * 2);
}
double halfHeight(const ui::View& view)
{
    return height(view) / 2;
}
void setHalfHeight(ui::View& view, double value)
{
    setHeight(view, value * 2);
}
gfx::Point centerPoint(const ui::View& view)
{
    return { halfWidth(view), halfHeight(view) };
}
double prop(const ui::View& view)
{
    return width(view) / height(view);
}
bool isVisible(const ui::View& view)
{
    // Looks at this view's own hidden flag; a hidden ancestor or a zero opacity does not count.
    return !view.isHidden();
}

void centerInSuperView(ui::View& view)
{
    if (auto superview = view.superview())
        view.setCenter(centerPoint(*superview));
}

void horizontallyCenterInSuperView(ui::View& view)
{
    if (auto superview = view.superview())
        setCenterX(view, halfWidth(*superview));
}

void verticallyCenterInSuperView(ui::View& view)
{
    if (auto superview = view.superview())
        setCenterY(view, halfHeight(*superview));
}

void centerVerticallyBetween(ui::View& view, const ui::View& a, const ui::View& b)
{
    // The midpoint of the gap: with `a` ending at 100 and `b` starting at 160, the centre goes to
    // 130. The view's own height plays no part, so it may be larger than the gap.
    setCenterY(view, bottomY(a) + (y(b) - bottomY(a)) / 2);
}

void centerHorizontallyBetween(ui::View& view, const ui::View& a, const ui::View& b)
{
    setCenterX(view, rightX(a) + (x(b) - rightX(a)) / 2);
}

void placeAtBottom(ui::View& view)
{
    if (auto superview = view.superview())
        setBottomY(view, height(*superview));
}

void flushRight(ui::View& view, double margin)
{
    auto superview = view.superview();
    ORV_ASSERT(superview, "flushRight() needs a superview");
    // Tested again so that a null superview is not dereferenced if execution continues past the
    // assertion.
    if (superview)
        setRightX(view, width(*superview) - margin);
}

void flushBottom(ui::View& view, double margin)
{
    auto superview = view.superview();
    ORV_ASSERT(superview, "flushBottom() needs a superview");
    if (superview)
        setBottomY(view, height(*superview) - margin);
}

// Both axes start at the offset and a listed edge then overrides its own axis. In a superview 200
// wide, a view 50 wide with offset 10 and `right` listed ends at x = 140, y = 10.
void position(ui::View& view, const std::vector<ViewPosition>& positions, double offset)
{
    setX(view, offset);
    setY(view, offset);
    auto superview = view.superview();
    if (!superview)
        return;
    auto has = [&](ViewPosition p) { return std::find(positions.begin(), positions.end(), p) != positions.end(); };
    if (has(ViewPosition::right))
        setRightX(view, width(*superview) - offset);
    if (has(ViewPosition::bottom))
        setBottomY(view, height(*superview) - offset);
}

void resizeForAspectRatio(ui::View& view, double ratio)
{
    gfx::Point center = view.center();
    double w = width(view);
    double h = height(view);
    double newWidth = w;
    double newHeight = w / ratio;
    // True when the frame is at least as wide as the ratio asks, so the height limits the result:
    // 200 by 100 at ratio 1 becomes 100 by 100. A narrower frame keeps its width: 100 by 200 also
    // becomes 100 by 100. The ratio must be above 0.
    if (!(w < h * ratio)) {
        newWidth = h * ratio;
        newHeight = std::min(h, w / ratio);
    }
    setWidth(view, newWidth);
    setHeight(view, newHeight);
    // The size setters keep the origin and so shift the centre; the saved one has to go back last.
    view.setCenter(center);
}

void empty(ui::View& view)
{
    // A list of its own, because removing a subview changes the view's list during the loop.
    auto subviews = view.subviews();
    for (auto& subview : subviews)
        subview->removeFromSuperview();
}

double moveX(const ui::View& view, double value)
{
    // Centre minus left edge is the distance to keep: with x 20, width 40 and value 100, this
    // gives 40 + 100 - 20 = 120. The view itself is not moved.
    return centerX(view) + value - x(view);
}
double moveY(const ui::View& view, double value)
{
    return centerY(view) + value - y(view);
}

gfx::Point edgeScreenIntersection(const ui::View& view, double degrees)
{
    // Turns the bearing into an angle from the right-hand direction, growing clockwise because y
    // points down. The side tests below need it within 0 to 2 pi.
    double theta = degreesToRadians(normaliseDegrees(degrees - 90));
    double hw = halfWidth(view);
    double hh = halfHeight(view);
    double t = static_cast<double>(std::tan(static_cast<float>(theta)));
    gfx::Point offset;
    // The ray meets the left or right edge if its height there stays within the half height,
    // otherwise the top or bottom. For a 100 by 60 frame at bearing 45, t is -1 and 50 exceeds 30,
    // so the offset is (30, -30) on the top edge.
    if (std::abs(hw * t) <= hh) {
        bool rightSide = theta < std::numbers::pi / 2 || theta > 3 * std::numbers::pi / 2;
        offset = rightSide ? gfx::Point { hw, hw * t } : gfx::Point { -hw, -hw * t };
    } else {
        offset = theta < std::numbers::pi ? gfx::Point { hh / t, hh } : gfx::Point { -hh / t, -hh };
    }
    gfx::Rect frame = view.frame();
    return { frame.midX() + offset.x, frame.midY() + offset.y };
}

bool overlaps(const ui::View& view, const ui::View& other, const ui::View& in)
{
    // The views may have different superviews, so their frames are not comparable; bounds
    // converted into one space are.
    gfx::Rect mine = view.convertRectTo(view.bounds(), &in);
    gfx::Rect theirs = other.convertRectTo(other.bounds(), &in);
    return mine.intersects(theirs);
}

}
