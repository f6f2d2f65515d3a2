// The picker's address and suggestion rows.
#include "app/locationpages/PickerResultRows.h"

#include "app/viewkit/MyFont.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <fmt/format.h>

namespace orv {

// Lays out the picker's two kinds of list row from plain data; the suggestion's texts come from
// static functions that need no view and cope with missing fields.
decl::AnyView AddressRow::body(decl::Context&) const
{
    return decl::AnyView(
        decl::VStack(decl::HorizontalAlignment::leading, std::nullopt,
            { titleStyle(decl::Text(address.title), MyFont::FontSize::small, gfx::Color::white()),
                titleStyle(decl::Text(address.subtitle), MyFont::FontSize::tiny, gfx::Color::white()) }))
        .padding(decl::edgeBottom, 2);
}

// The separator is added whatever is missing: a suggestion with only the country "GB" reads ",
// GB".
std::string SuggestionView::placeText(const W3WSuggestion& suggestion)
{
    return suggestion.nearestPlace.value_or("") + ", " + suggestion.country.value_or("");
}

std::optional<std::string> SuggestionView::distanceText(const W3WSuggestion& suggestion)
{
    if (!suggestion.distanceToFocusKm)
        return std::nullopt;
    // Rounds to the nearest whole number, so 12.6 gives "13km" and 0.3 gives "0km".
    return fmt::format("{:.0f}km", *suggestion.distanceToFocusKm);
}

decl::AnyView SuggestionView::body(decl::Context&) const
{
    gfx::AttributedString words;
    words.append("///", gfx::TextAttributes { .foregroundColor = gfx::Color::pureRed() });
    words.append(suggestion.words.value_or(""), {});
    auto footnote = gfx::Font::systemFont(13);
    // The line starts with the place alone. The spacer joins it only together with a distance,
    // which it pushes to the trailing edge.
    std::vector<decl::AnyView> second { decl::AnyView(decl::Text(placeText(suggestion))).font(footnote) };
    if (auto distance = distanceText(suggestion)) {
        second.push_back(decl::Spacer());
        second.push_back(decl::AnyView(decl::Text(*distance)).font(footnote));
    }
    return decl::HStack({ decl::VStack(decl::HorizontalAlignment::leading, std::nullopt,
                              { decl::Text(words), decl::HStack(std::move(second)) }),
        decl::Spacer() });
}

}
