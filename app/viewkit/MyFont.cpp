/*
 * Resolves a text look to a face and a point size and sets the resulting font and colour on a
 * view. Both `titleStyle` overloads build a temporary `MyFont` and apply its `body`, differing in
 * whether the step or the free size decides.
 */
#include "app/viewkit/MyFont.h"

#include "app/viewkit/AppFonts.h"

#include "app/shell/TextFaces.h"

#include "platform/decl/Text.h"

#include "platform/core/Assert.h"

#include <cmath>

namespace orv {

double MyFont::size(FontSize fontSize)
{
    switch (fontSize) {
    case FontSize::small:
        return 12;
    case FontSize::regular:
        return 14;
    case FontSize::title:
        return 16;
    case FontSize::tiny:
        return 10;
    case FontSize::largeTitle:
        return 20;
    }
    ORV_UNREACHABLE("a size step");
}

// A free size of 18 gives 18; 0 or a negative value falls back to the step, for example 16 for
// `title`.
double MyFont::pointSize() const
{
    // Not a number is not above 0 either.
    return rawFontSize > 0 ? rawFontSize : size(fontSize);
}

const char* MyFont::faceName() const
{
    if (courier)
        return bold ? shell::courierFontNameBold : shell::courierFontName;
    return bold ? shell::fontNameBold : shell::fontName;
}

gfx::Font MyFont::font() const
{
    return uiFont(shell::TextFace { faceName(), pointSize() });
}

decl::AnyView MyFont::body(const decl::AnyView& content) const
{
    return content.font(font()).foregroundColor(color);
}

decl::AnyView titleStyle(
    const decl::AnyView& view, MyFont::FontSize fontSize, gfx::Color color, bool bold, bool courier)
{
    // The final 0 leaves the free size unset, so `fontSize` decides.
    return MyFont { fontSize, color, bold, courier, 0 }.body(view);
}

decl::AnyView titleStyle(const decl::AnyView& view, double rawFontSize, gfx::Color color, bool bold, bool courier)
{
    // `regular` matters only as the fallback: a free size of 0 or less yields 14.
    return MyFont { MyFont::FontSize::regular, color, bold, courier, rawFontSize }.body(view);
}

decl::AnyView configuredText(const std::string& text, const std::function<void(gfx::AttributedString&)>& configure)
{
    gfx::AttributedString styled(text);
    // Calling an empty function would throw, so without `configure` the text stays unstyled.
    if (configure)
        configure(styled);
    return decl::Text(std::move(styled));
}

decl::AnyView if_(
    const decl::AnyView& view, bool condition, const std::function<decl::AnyView(const decl::AnyView&)>& transform)
{
    // An empty `transform` counts like a false condition and returns the view unchanged.
    return condition && transform ? transform(view) : view;
}

}
