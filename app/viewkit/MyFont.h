#pragma once
// MyFont: the one text style of the declarative screens (a five-step size scale, two faces in two weights).

#include "platform/decl/AnyView.h"

#include "platform/graphics/AttributedString.h"

#include <functional>
#include <string>

namespace orv {

/// A text look handed to the views inside: the font of one of the program's four faces at a fixed size (it does
/// not follow the user's text-size setting) and a foreground colour, both as environment values, so a text inside
/// that sets its own font or colour keeps it. A value type; main thread only.
struct MyFont {
    /// The steps of the scale; declared in this order, which is not the order of size.
    enum class FontSize { small, regular, title, tiny, largeTitle };
    static double size(FontSize);

    FontSize fontSize { FontSize::title };
    gfx::Color color { gfx::Color::black() };
    bool bold { false };
    bool courier { false };
    /// A free size, used in place of `fontSize` when above 0.
    double rawFontSize { 0 };

    /// The point size and face name the look sets.
    double pointSize() const;
    const char* faceName() const;
    gfx::Font font() const;

    decl::AnyView body(const decl::AnyView& content) const;
};

/// The view in the scale's style; gray unless told otherwise.
decl::AnyView titleStyle(const decl::AnyView& view, MyFont::FontSize fontSize, gfx::Color color = gfx::Color::gray(),
    bool bold = false, bool courier = false);
/// The view at a size off the scale (14 points when not above 0); white unless told otherwise.
decl::AnyView titleStyle(const decl::AnyView& view, double rawFontSize, gfx::Color color = gfx::Color::white(),
    bool bold = false, bool courier = false);

/// A text of the string styled run by run by `configure`, which gets the string with no attributes on any run.
decl::AnyView configuredText(const std::string& text, const std::function<void(gfx::AttributedString&)>& configure);

/// `transform(view)` when the condition holds, else the view unchanged.
decl::AnyView if_(
    const decl::AnyView& view, bool condition, const std::function<decl::AnyView(const decl::AnyView&)>& transform);

}
