/*
 * Wraps content in a horizontal row with a drawn clear symbol behind a button, so one tap empties
 * the bound text. Both body methods build their row through clearButton, which differs between
 * them only in colour, and clearButton draws its icon with clearSymbol.
 */
#include "app/controls/TextFieldClearButton.h"

#include "platform/decl/Button.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "platform/graphics/BezierPath.h"

namespace orv {

namespace {

// The symbol at the size of the body font's line.
constexpr double symbolSide = 17;

decl::AnyView clearButton(const decl::Binding<std::string>& text, gfx::Color color)
{
    // The button's action outlives this call, so it captures its own copy of the binding, not the
    // reference.
    auto binding = text;
    return decl::Button(clearSymbol(color), [binding] { binding.set(""); });
}

}

decl::AnyView clearSymbol(gfx::Color color)
{
    decl::Shape symbol([](const gfx::Rect& rect) {
        // The stroke is 1.5 wide and reaches 0.75 outside its path, so the inset of 1 keeps the
        // ring inside the rectangle.
        gfx::Rect circle = rect.insetBy(1, 1);
        auto path = gfx::BezierPath::oval(circle);
        // In a 17-point square the circle is 15 wide, so each arm reaches 2.7 from the centre on
        // both axes.
        double arm = circle.width() * 0.18;
        gfx::Point c { circle.midX(), circle.midY() };
        path.moveTo({ c.x - arm, c.y - arm });
        path.lineTo({ c.x + arm, c.y + arm });
        path.moveTo({ c.x + arm, c.y - arm });
        path.lineTo({ c.x - arm, c.y + arm });
        return path;
    });
    return symbol.stroke(color, 1.5).frame(symbolSide, symbolSide);
}

decl::AnyView TextFieldClearButton::body(const decl::AnyView& content) const
{
    return decl::HStack({ content, clearButton(text, gfx::Color::white()) });
}

decl::AnyView W3WTextFieldClearButton::body(const decl::AnyView& content) const
{
    return decl::HStack({ decl::Text("///").foregroundColor(gfx::Color::pureRed()), content,
        clearButton(text, gfx::Color::lightGray()) });
}

}
