#pragma once
// List, Section and Form: rows one under the other with separators, grouped in sections, scrolling.

#include "platform/decl/AnyView.h"

#include "platform/graphics/Color.h"

#include <optional>
#include <vector>

namespace decl {

/// How a list draws its rows: edge to edge on the list's background (plain), or each section as a card with
/// rounded corners set in from the list's sides on a grouped background (insetGrouped, the look of a form).
enum class ListStyle { plain, insetGrouped };

/// The room a row leaves round its content when the row sets none: 20 points at the sides, 11 above and below.
inline constexpr EdgeInsets defaultListRowInsets { 11, 20, 11, 20 };
/// The least height of a row.
inline constexpr double listRowMinimumHeight = 44;

/// A group of rows under an optional header (shown upper case, small and grey) and over an optional footer.
/// Only meaningful as a child of a list; elsewhere its rows stand one under the other.
class Section : public AnyView {
public:
    explicit Section(std::vector<AnyView> rows, std::optional<AnyView> header = std::nullopt,
        std::optional<AnyView> footer = std::nullopt);
    Section(std::string header, std::vector<AnyView> rows);
};

/// Rows one under the other in a vertical scroll view, as wide as the list, each at least 44 points high, with a
/// thin separator between rows of a section, starting where the row's content starts. The children are rows and
/// sections; rows outside a section form sections of their own. A section or row with an identity of its own (`id`)
/// keeps it in the list, so a scroll reader can scroll to it. A row's content sits inside its row insets (see
/// `listRowInsets`: the nearest set inside the row's description, wherever in its modifiers, else the default
/// ones) on its row background (`listRowBackground`, else the style's); `listRowSeparator(false)` hides the row's
/// separator. Main thread only.
class List : public AnyView {
public:
    /// `background`: what the list is drawn on; none, the style's (nothing for plain lists).
    explicit List(std::vector<AnyView> children, ListStyle = ListStyle::plain,
        std::optional<gfx::Color> background = std::nullopt);
};

/// A list in the inset grouped style, for settings and entry forms.
class Form : public AnyView {
public:
    explicit Form(std::vector<AnyView> children);
};

/// The background of a row in the grouped style when the row sets none, and the style's backdrop.
gfx::Color groupedRowBackground();
gfx::Color groupedListBackground();
/// The colour of the separators between rows.
gfx::Color listSeparatorColor();

}
