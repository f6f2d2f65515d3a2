#pragma once
// Short constructors, edge and centre accessors of rectangles, point arithmetic and shape tests over polygons.

#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <string>
#include <vector>

namespace orv {

// Constructors.
gfx::Rect rectWithSize(double width, double height);
gfx::Rect squareRect(double width);
gfx::Point pointFromSize(gfx::Size);
gfx::Point pointFromFloats(float x, float y);
gfx::Size sizeFromPoint(gfx::Point);

// Point members.
gfx::Point CGPointAdd(gfx::Point self, gfx::Point point);
gfx::Point scale(gfx::Point self, double scale);
double distance(gfx::Point self, gfx::Point other);
/// Direction from `self` to `other` in degrees in [0, 360): right 0, down 90, up 270; computed in single precision.
double angle(gfx::Point self, gfx::Point to);
gfx::Point pointRotated(gfx::Point self, gfx::Point aroundOrigin, double byRadians);
/// "(x, y)" with two decimals each.
std::string friendlyString(gfx::Point);
std::string friendlyString(gfx::Size);

// Rectangle members. Getters read the stored origin and, where the table says so, the standardised size; setters
// move the rectangle and keep its size unless they name the size.
double left(const gfx::Rect&);
double top(const gfx::Rect&);
double right(const gfx::Rect&); // origin.x + size.width
double rightX(const gfx::Rect&); // origin.x + width
double bottom(const gfx::Rect&); // origin.y + size.height
double bottomY(const gfx::Rect&);
double halfWidth(const gfx::Rect&);
double halfHeight(const gfx::Rect&);
gfx::Point center(const gfx::Rect&);
double centerX(const gfx::Rect&);
double centerY(const gfx::Rect&);
gfx::Point mid(const gfx::Rect&);
void setLeft(gfx::Rect&, double);
void setTop(gfx::Rect&, double);
void setRight(gfx::Rect&, double);
void setRightX(gfx::Rect&, double);
void setBottom(gfx::Rect&, double);
void setBottomY(gfx::Rect&, double);
void setHalfWidth(gfx::Rect&, double); // size.width = 2v, origin kept
void setHalfHeight(gfx::Rect&, double); // size.height = 2v, origin kept
void setCenter(gfx::Rect&, gfx::Point);
void setCenterX(gfx::Rect&, double);
void setCenterY(gfx::Rect&, double);
/// The rectangle scaled about its own centre by a factor (0.5 halves each side).
gfx::Rect centerAndAdjustPercentage(const gfx::Rect&, double percentage);

// Free functions.
double distanceBetweenTwoPoints(gfx::Point a, gfx::Point b);
gfx::Point middleBetweenTwoPoints(gfx::Point a, gfx::Point b);
/// a + (b − a)·offset; 0 gives a, 1 gives b, beyond extrapolates.
gfx::Point offSetTwoPoints(gfx::Point a, gfx::Point b, double offset);
/// Screen bearing from start to end, clockwise from straight up, in degrees in [0, 360); single precision.
double angleBetweenTwoPoints(gfx::Point startingPoint, gfx::Point endingPoint);
bool isComplexShape(const std::vector<gfx::Point>& points);
bool isRectanglarShape(const std::vector<gfx::Point>& points);
bool lineIsConvex(const std::vector<gfx::Point>& points);

}
