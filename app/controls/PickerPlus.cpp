/*
 * Builds the picker's plain shapes: rounded fills with an inner or centred border, and the sliding
 * pill. PickerPlus::body stacks the pill behind the items and puts fillWithStrokeBorder under
 * both.
 */
#include "app/controls/PickerPlus.h"

namespace orv {

decl::AnyView fillWithStrokeBorder(double cornerRadius, gfx::Color fill, gfx::Color stroke, double lineWidth)
{
    decl::AnyView filled = decl::RoundedRectangle(cornerRadius).fill(fill);
    // No stroke layer is made for a zero or negative width, which is the picker's default.
    if (lineWidth <= 0)
        return filled;
    return decl::ZStack({ filled, roundedStrokeBorder(cornerRadius, stroke, lineWidth) });
}

decl::AnyView roundedStrokeBorder(double cornerRadius, gfx::Color stroke, double lineWidth)
{
    // A stroke is centred on its path, so the path moves in by half a line. Width 2 and radius 6
    // give an inset of 1 and a radius of 5.
    double half = lineWidth / 2;
    decl::Shape border([cornerRadius, half](const gfx::Rect& rect) {
        return gfx::BezierPath::roundedRect(rect.insetBy(half, half), std::max(cornerRadius - half, 0.0));
    });
    return border.stroke(stroke, lineWidth);
}

decl::AnyView fillWithStroke(decl::Shape::PathMaker shape, gfx::Color fill, gfx::Color stroke, double lineWidth)
{
    decl::Shape outline(shape);
    return decl::ZStack({ outline.fill(fill), outline.stroke(stroke, lineWidth) });
}

decl::AnyView pickerPill(size_t count, size_t selectedIndex, double cornerRadius, double inset)
{
    return decl::GeometryReader([=](const decl::GeometryProxy& proxy) {
        // A count of 0 divides by 1 instead. Three items in 300 points give slots of 100, so index
        // 2 shifts the pill by 200.
        double slot = proxy.size.width / double(std::max<size_t>(count, 1));
        return decl::RoundedRectangle(cornerRadius)
            .fill(decl::accentColor())
            .padding(inset)
            .frame(slot, 32)
            .shadow(gfx::Color::black().withAlpha(0.1), 2, 1, 1)
            .animation(decl::Animation::spring(0.5 / 1.5, 1), selectedIndex)
            .offset(slot * double(selectedIndex), 0);
    }).frame(std::nullopt, 32);
}

}
