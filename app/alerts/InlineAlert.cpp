/*
 * Builds the alert card as an ordinary view in the embedding layout, stacking the content over one
 * divided row per action and choosing the background when the card is drawn.
 */
#include "app/alerts/InlineAlert.h"

#include "app/alerts/AlertButtonStyle.h"

#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"

namespace orv {

gfx::Color secondaryGroupedBackground(bool dark)
{
    // Dividing by 255.0 keeps the fractions: 28 / 255.0 is about 0.11, where whole-number division
    // would give 0.
    return dark ? gfx::Color::rgba(28 / 255.0, 28 / 255.0, 30 / 255.0) : gfx::Color::white();
}

decl::AnyView InlineAlert::body() const
{
    std::vector<decl::AnyView> rows;
    auto children = decl::flattened({ actions ? actions() : decl::AnyView() });
    for (size_t i = 0; i < children.size(); ++i) {
        // A row follows its action's own id where there is one, else its position.
        decl::ViewId id = children[i].explicitId() ? *children[i].explicitId() : decl::ViewId(int(i));
        rows.push_back(decl::VStack(decl::HorizontalAlignment::center, 0, { decl::Divider(), children[i] }).id(id));
    }
    decl::AnyView actionsColumn = alertButtonStyle(decl::VStack(decl::HorizontalAlignment::center, 0, std::move(rows)));
    decl::AnyView card
        = decl::VStack(decl::HorizontalAlignment::center, 0, { content ? content() : decl::AnyView(), actionsColumn });
    // `body` gets no context, so reading the colour scheme waits until this inner body runs. Card
    // and radius are copied in, as this value may be gone by then.
    return decl::Body(
        [card, radius = radius](decl::Context& context) {
            bool dark = context.environment<ColorSchemeKey>() == ColorScheme::dark;
            // Inside a list the card fills its row edge to edge.
            return card.background(decl::ColorView(secondaryGroupedBackground(dark)).ignoresSafeArea())
                .listRowInsets(decl::EdgeInsets {})
                .cornerRadius(radius);
        },
        typeid(InlineAlert));
}

}
