#pragma once
// Shapes: rectangles, rounded rectangles, circles, capsules and ellipses that fill the room they are given.

#include "platform/decl/AnyView.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"

#include <functional>

namespace decl {

/// A path made for a rectangle, filled in the foreground colour (black) unless told to fill or stroke. A shape takes
/// the whole proposal (10 points on an axis proposed nothing). Drawn by a ui shape view. Main thread only.
class Shape : public AnyView {
public:
    using PathMaker = std::function<gfx::BezierPath(const gfx::Rect&)>;
    explicit Shape(PathMaker);

    AnyView fill(gfx::Color) const;
    /// The outline, `lineWidth` points wide, centred on the path.
    AnyView stroke(gfx::Color, double lineWidth = 1) const;

private:
    PathMaker m_path;
};

/// A view description; main thread only.
class Rectangle : public Shape {
public:
    Rectangle();
};

/// A view description; main thread only.
class RoundedRectangle : public Shape {
public:
    explicit RoundedRectangle(double cornerRadius);
};

/// The largest circle centred in the rectangle. Main thread only.
class Circle : public Shape {
public:
    Circle();
};

/// A view description; main thread only.
class Ellipse : public Shape {
public:
    Ellipse();
};

/// A rectangle whose shorter sides are half circles. Main thread only.
class Capsule : public Shape {
public:
    Capsule();
};

}
