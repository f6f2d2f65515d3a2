#include "app/alerts/AlertButtonStyle.h"

#include "app/alerts/AlertHelpers.h"

#include "platform/decl/ColorView.h"
#include "platform/decl/EnvironmentKeys.h"

namespace orv {

gfx::Font bodyFont()
{
    return gfx::Font::systemFont(17);
}

gfx::Font headlineFont()
{
    return gfx::Font::systemFont(17, gfx::FontWeight::semibold);
}

gfx::Font footnoteFont()
{
    return gfx::Font::systemFont(13);
}

decl::AnyView AlertButtonStyle::label(const decl::ButtonStyleConfiguration& configuration) const
{
    if (configuration.role == decl::ButtonRole::destructive)
        return configuration.label.font(bodyFont()).foregroundColor(gfx::Color::rgba(1, 0.23, 0.19));
    if (configuration.role == decl::ButtonRole::cancel)
        return configuration.label.font(headlineFont()).foregroundColor(decl::accentColor());
    return configuration.label.font(bodyFont()).foregroundColor(decl::accentColor());
}

decl::AnyView AlertButtonStyle::background(const decl::ButtonStyleConfiguration& configuration) const
{
    if (!configuration.isPressed)
        return decl::ColorView(almostClear());
    if (colorScheme == ColorScheme::light)
        return decl::ColorView(gfx::Color::black().withAlpha(0.085));
    return decl::ColorView(gfx::Color::white().withAlpha(0.135));
}

decl::AnyView AlertButtonStyle::makeBody(const decl::ButtonStyleConfiguration& configuration) const
{
    // A limit of 0 lines is no limit; the label still shrinks and is cut in the middle.
    decl::AnyView styled = label(configuration)
                               .lineLimit(std::nullopt)
                               .minimumScaleFactor(0.66)
                               .truncationMode(decl::TruncationMode::middle);
    // Centred in a frame as wide as offered rather than between spacers: a stack between spacers would offer the
    // label only a third of the width, and break it onto lines where the card has room for one.
    decl::AnyView row = styled.frame(decl::FrameBounds { .maxWidth = decl::infinity }).padding(12);
    if (maxHeight)
        row = row.frame(decl::FrameBounds { .maxHeight = *maxHeight });
    return row.background(background(configuration));
}

decl::AnyView alertButtonStyle(const decl::AnyView& view)
{
    return decl::Body(
        [view](decl::Context& context) {
            AlertButtonStyle style { context.environment<ColorSchemeKey>(),
                context.environment<AlertButtonHeightKey>() };
            return view.buttonStyle(
                [style](const decl::ButtonStyleConfiguration& configuration) { return style.makeBody(configuration); });
        },
        typeid(AlertButtonStyle));
}

}
