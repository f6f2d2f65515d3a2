// Lists: rows that find their insets and background in their own description, sections and the two styles.

#include "platform/decl/List.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "platform/ui/View.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace decl {

namespace {

/// A row's own choices, set anywhere in its description.
class RowTraitNode : public ModifierNode {
public:
    // The outer optional of insets says whether this modifier sets insets at all, the inner one
    // whether it names any. Outer set with inner empty asks for the default insets, and still ends
    // the search for insets further down.
    RowTraitNode(AnyView content, std::optional<std::optional<EdgeInsets>> insets, std::optional<gfx::Color> background,
        std::optional<bool> separator = std::nullopt)
        : ModifierNode(std::move(content))
        , m_insets(insets)
        , m_background(background)
        , m_separator(separator)
    {
    }
    const std::optional<std::optional<EdgeInsets>>& insets() const { return m_insets; }
    const std::optional<gfx::Color>& background() const { return m_background; }
    const std::optional<bool>& separator() const { return m_separator; }

private:
    std::optional<std::optional<EdgeInsets>> m_insets;
    std::optional<gfx::Color> m_background;
    std::optional<bool> m_separator;
};

class ListRowNode;

/// The row's choices nearest its top, not looking into the rows of a list inside it.
struct RowTraits {
    // findTraits fills each field on its own, from the top of the row down, and leaves a field
    // alone once it is set. The three values can therefore come from three different modifiers.
    std::optional<std::optional<EdgeInsets>> insets;
    std::optional<gfx::Color> background;
    std::optional<bool> separator;
};

// Declared ahead because ListRowNode calls it, while its definition needs the complete ListRowNode
// for a cast.
void findTraits(Element& element, RowTraits& traits);

class ListRowNode : public ModifierNode {
public:
    ListRowNode(AnyView content, std::optional<gfx::Color> background, bool separator)
        : ModifierNode(std::move(content))
        , m_background(background)
        , m_separator(separator)
    {
    }
    // The line is created once with the row's view and kept in the element's storage, so update()
    // and placeChildren() reach the same view. It takes no touches, so a tap on it is left to the
    // row.
    std::shared_ptr<ui::View> makeView(Element& element) const override
    {
        auto view = ui::View::create();
        auto line = ui::View::create();
        line->setBackgroundColor(listSeparatorColor());
        line->setUserInteractionEnabled(false);
        view->addSubview(line);
        element.storage<Separator>().line = line;
        return view;
    }
    void update(Element& element) const override
    {
        // The child goes first, because traitsOf() reads the mounted element tree below this row
        // and not the description. Read earlier, the traits would be those of the previous
        // description.
        ModifierNode::update(element);
        auto traits = traitsOf(element);
        auto& view = *element.uiView();
        // Set on every update, even to none, so a row that loses its colour does not keep the old
        // one.
        view.setBackgroundColor(traits.background ? traits.background : m_background);
        // The trait can only take a line away: the row that was given no separator stays without
        // one even if its content asks for it.
        separator(element).setHidden(!m_separator || !traits.separator.value_or(true));
    }
    // Takes the whole proposed width when it is finite, else the content's width plus the insets.
    // The height never goes below the minimum: with the default insets, content 15 high gives 15 +
    // 22 = 37 and so 44, while content 30 high gives 52.
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        auto insets = insetsOf(element);
        auto size = onlyChild(element).sizeThatFits(inset(proposal, insets.horizontal(), insets.vertical()));
        double width
            = proposal.width && std::isfinite(*proposal.width) ? *proposal.width : size.width + insets.horizontal();
        return { width, std::max(listRowMinimumHeight, size.height + insets.vertical()) };
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        // With default insets a row of 300 by 44 leaves 260 by 22. Content 15 high then stands at
        // y = 11 + (22 - 15) / 2 = 14.5 and gets all 260 points of width.
        auto insets = insetsOf(element);
        gfx::Size room { std::max(0.0, size.width - insets.horizontal()),
            std::max(0.0, size.height - insets.vertical()) };
        auto& child = onlyChild(element);
        gfx::Size taken = child.sizeThatFits(ProposedSize::of(room));
        // Capped to the room, so the centring offset below cannot turn negative and push tall
        // content over the top inset.
        taken.height = std::min(taken.height, room.height);
        // The content stands at the row's leading edge, centred top to bottom.
        child.place(gfx::Rect(insets.leading, insets.top + (room.height - taken.height) / 2, room.width, taken.height));
        auto& line = separator(element);
        // The lowest half point of the row, from the leading inset right to the trailing edge; the
        // trailing inset is not left free.
        line.setFrame(gfx::Rect(insets.leading, size.height - 0.5, std::max(0.0, size.width - insets.leading), 0.5));
        // Keeps the line in front of the content's view, whose own background could otherwise
        // cover it.
        element.uiView()->bringSubviewToFront(element.storage<Separator>().line);
    }

    // Starts at the child, not at the row's own element: findTraits stops at any ListRowNode and
    // would return at once with nothing found.
    static RowTraits traitsOf(Element& element)
    {
        RowTraits traits;
        findTraits(onlyChild(element), traits);
        return traits;
    }

private:
    static EdgeInsets insetsOf(Element& element)
    {
        auto traits = traitsOf(element);
        return traits.insets && *traits.insets ? **traits.insets : defaultListRowInsets;
    }
    struct Separator {
        std::shared_ptr<ui::View> line;
    };
    static ui::View& separator(Element& element) { return *element.storage<Separator>().line; }

    std::optional<gfx::Color> m_background;
    bool m_separator;
};

// Walks the element tree depth first, parents before children, so an outer modifier wins over one
// nearer the content, and an earlier sibling over a later one. In
// content.listRowSeparator(false).listRowInsets(a) both modifiers count, as they set different
// fields.
void findTraits(Element& element, RowTraits& traits)
{
    // A row of a nested list keeps its choices to itself, so nothing below it is searched.
    if (dynamic_cast<const ListRowNode*>(&element.node()))
        return;
    if (auto* node = dynamic_cast<const RowTraitNode*>(&element.node())) {
        if (!traits.insets && node->insets())
            traits.insets = node->insets();
        if (!traits.background && node->background())
            traits.background = node->background();
        if (!traits.separator && node->separator())
            traits.separator = node->separator();
    }
    for (auto& child : element.children())
        findTraits(*child, traits);
}

class SectionNode : public ModifierNode {
public:
    // The base is initialised before the members, so standalone() copies from the parameters while
    // they are still whole; the moves that empty them come after. A list does not use that stack:
    // it reads rows, header and footer and builds its own views from them.
    SectionNode(std::vector<AnyView> rows, std::optional<AnyView> header, std::optional<AnyView> footer)
        : ModifierNode(standalone(rows, header, footer))
        , m_rows(std::move(rows))
        , m_header(std::move(header))
        , m_footer(std::move(footer))
    {
    }
    const std::vector<AnyView>& rows() const { return m_rows; }
    const std::optional<AnyView>& header() const { return m_header; }
    const std::optional<AnyView>& footer() const { return m_footer; }

private:
    static AnyView standalone(
        const std::vector<AnyView>& rows, const std::optional<AnyView>& header, const std::optional<AnyView>& footer)
    {
        std::vector<AnyView> all;
        if (header)
            all.push_back(*header);
        all.insert(all.end(), rows.begin(), rows.end());
        if (footer)
            all.push_back(*footer);
        return VStack(HorizontalAlignment::leading, 0, std::move(all));
    }

    std::vector<AnyView> m_rows;
    std::optional<AnyView> m_header;
    std::optional<AnyView> m_footer;
};

std::string upper(std::string text)
{
    // Works byte by byte. The parameter is unsigned char because std::toupper is undefined for
    // negative values other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Builds what a list shows for one section: header, rows as one body, footer. The index sets the
// room above (16 points for the first section, 24 for later ones) and is the identity when the
// section has none, so such a section changes identity when one is inserted before it.
AnyView sectionView(const SectionNode& section, ListStyle style, size_t index, const std::optional<ViewId>& id)
{
    std::vector<AnyView> rows;
    const auto& content = section.rows();
    std::optional<gfx::Color> background;
    // Plain rows are given no colour, so the list's own background shows through.
    if (style == ListStyle::insetGrouped)
        background = groupedRowBackground();
    for (size_t i = 0; i < content.size(); ++i) {
        // Every row but the last gets a separator: of three rows, the first two.
        AnyView row(std::make_shared<ListRowNode>(content[i], background, i + 1 < content.size()));
        // The row node is what the stack holds, so an explicit id on the content is repeated on
        // it; otherwise the id would sit one level too deep.
        rows.push_back(content[i].explicitId() ? row.id(*content[i].explicitId()) : row);
    }
    // Header and footer are set in by 20 more than the card. In the grouped style that makes 40,
    // the same place where row content starts: 20 beside the card and 20 of default inset.
    double side = style == ListStyle::insetGrouped ? 20 : 0;
    std::vector<AnyView> parts;
    if (section.header())
        parts.push_back(section.header()->padding(EdgeInsets { index == 0 ? 16.0 : 24.0, 20 + side, 6, 20 + side }));
    else if (style == ListStyle::insetGrouped)
        parts.push_back(AnyView().frame(std::nullopt, index == 0 ? 16.0 : 24.0));
    AnyView body = VStack(HorizontalAlignment::leading, 0, std::move(rows));
    // Rounded first and padded after, so the side margin lies outside the clipped card.
    if (style == ListStyle::insetGrouped)
        body = body.cornerRadius(10).padding(edgesHorizontal, side);
    parts.push_back(body);
    if (section.footer())
        parts.push_back(section.footer()->padding(EdgeInsets { 6, 20 + side, 0, 20 + side }));
    // A section's own identity, when it has one, lets a scroll reader scroll to it.
    return VStack(HorizontalAlignment::leading, 0, std::move(parts))
        .id(id ? *id : ViewId(static_cast<std::uint64_t>(index)));
}

}

Section::Section(std::vector<AnyView> rows, std::optional<AnyView> header, std::optional<AnyView> footer)
    : AnyView(std::make_shared<SectionNode>(std::move(rows), std::move(header), std::move(footer)))
{
}

// Only this form changes the header to upper case and styles it; a header passed as a view is
// shown as it was given.
Section::Section(std::string header, std::vector<AnyView> rows)
    : Section(std::move(rows),
        AnyView(Text(upper(std::move(header))).font(gfx::Font::systemFont(13)).foregroundColor(gfx::Color::gray())))
{
}

// Splits the children into sections in their order. Two rows, a Section and one more row give
// three sections: index 0 with the two rows, index 1 the Section, index 2 the last row.
List::List(std::vector<AnyView> children, ListStyle style, std::optional<gfx::Color> background)
{
    // Rows between sections gather into sections of their own.
    std::vector<AnyView> sections;
    std::vector<AnyView> loose;
    auto flush = [&] {
        if (loose.empty())
            return;
        SectionNode section(std::move(loose), std::nullopt, std::nullopt);
        sections.push_back(sectionView(section, style, sections.size(), std::nullopt));
        // The vector was moved from above; clear() brings it back to a known empty state before
        // more rows are added.
        loose.clear();
    };
    for (auto& child : flattened(children)) {
        // Looks only at the child's own node. A Section given an id is still found, as id() keeps
        // the node, but a Section wrapped in a modifier such as padding counts as a plain row.
        if (auto* section = dynamic_cast<const SectionNode*>(child.node().get())) {
            flush();
            sections.push_back(sectionView(*section, style, sections.size(), child.explicitId()));
        } else {
            loose.push_back(child);
        }
    }
    // Rows after the last section are still waiting here.
    flush();
    AnyView content = VStack(HorizontalAlignment::leading, 0, std::move(sections));
    // Inside the scroll view's content, so the 20 points scroll along and show only at the end.
    if (style == ListStyle::insetGrouped)
        content = content.padding(edgeBottom, 20);
    AnyView list = ScrollView(content);
    if (!background && style == ListStyle::insetGrouped)
        background = groupedListBackground();
    if (background)
        list = list.background(*background);
    // List adds no state of its own; the base part, empty until now, takes over the finished view.
    static_cast<AnyView&>(*this) = list;
}

Form::Form(std::vector<AnyView> children)
    : AnyView(List(std::move(children), ListStyle::insetGrouped))
{
}

AnyView AnyView::listRowInsets(std::optional<EdgeInsets> insets) const
{
    // Passing none still fills the outer optional, so listRowInsets(std::nullopt) means "use the
    // defaults" and overrides insets set further inside.
    return AnyView(std::make_shared<RowTraitNode>(*this, std::optional(insets), std::nullopt));
}

AnyView AnyView::listRowBackground(gfx::Color color) const
{
    return AnyView(std::make_shared<RowTraitNode>(*this, std::nullopt, color));
}

AnyView AnyView::listRowSeparator(bool shown) const
{
    return AnyView(std::make_shared<RowTraitNode>(*this, std::nullopt, std::nullopt, shown));
}

gfx::Color groupedRowBackground()
{
    return gfx::Color::rgba(28 / 255.0, 28 / 255.0, 30 / 255.0);
}

gfx::Color groupedListBackground()
{
    return gfx::Color::black();
}

gfx::Color listSeparatorColor()
{
    return gfx::Color::rgba(84 / 255.0, 84 / 255.0, 88 / 255.0, 0.6);
}

}
