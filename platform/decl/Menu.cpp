// Menus open as a card over the window; pickers are segments or a menu.

#include "platform/decl/Menu.h"

#include "platform/decl/Context.h"
#include "platform/decl/DatePicker.h"
#include "platform/decl/DeclInternal.h"
#include "platform/decl/HostingView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <map>

namespace decl {

namespace {

/// The ui view a menu's label was last laid out in, so the list can open under it.
struct Anchor {
    // Weak, so the anchor does not keep a removed label alive; openMenu then gets null and does
    // nothing.
    std::weak_ptr<ui::View> view;
};

class AnchorNode : public ModifierNode {
public:
    AnchorNode(AnyView content, std::shared_ptr<Anchor> anchor)
        : ModifierNode(std::move(content))
        , m_anchor(std::move(anchor))
    {
    }
    void update(Element& element) const override
    {
        ModifierNode::update(element);
        // Refreshed at each update, because the tap action shares this anchor and must find the
        // view now in use.
        m_anchor->view = element.uiView();
    }

private:
    std::shared_ptr<Anchor> m_anchor;
};

/// Covers the window; a touch that reaches it (outside the list) closes the menu.
class MenuBackdrop : public ui::Control {
public:
    // The constructor is protected and out of reach for std::make_shared, hence the plain new.
    static std::shared_ptr<MenuBackdrop> create(gfx::Rect frame)
    {
        return std::shared_ptr<MenuBackdrop>(new MenuBackdrop(frame));
    }
    std::shared_ptr<ui::View> list;

protected:
    explicit MenuBackdrop(gfx::Rect frame)
        : Control(frame)
    {
    }
};

// Holds at most one entry per window. The window pointer serves as a key and is not followed from
// here, and the weak value lets a backdrop go away with its window; an expired entry counts as no
// open menu.
std::map<const ui::View*, std::weak_ptr<MenuBackdrop>>& openMenus()
{
    static std::map<const ui::View*, std::weak_ptr<MenuBackdrop>> menus;
    return menus;
}

void closeMenu(const std::weak_ptr<MenuBackdrop>& weak)
{
    // An expired pointer means the menu is already gone, so closing twice does no harm. The lock
    // also keeps the backdrop alive through the removal.
    auto backdrop = weak.lock();
    if (!backdrop)
        return;
    // The entry is erased before the view is taken out, because the window is found as the
    // superview and that link is lost on removal.
    if (auto window = backdrop->superview())
        openMenus().erase(window.get());
    backdrop->removeFromSuperview();
}

constexpr double rowHeight = 44;
constexpr double listWidth = 220;

void openMenu(const std::shared_ptr<ui::View>& label, const std::vector<MenuItem>& items)
{
    ui::Window* window = label ? label->window() : nullptr;
    if (!window || items.empty())
        return;
    // The argument refers into the map, and closeMenu erases that very entry, so it must not read
    // its parameter after the erase. The entry is written anew at the end of this function.
    closeMenu(openMenus()[window]);
    auto backdrop = MenuBackdrop::create(window->bounds());
    std::weak_ptr<MenuBackdrop> weak = backdrop;
    // The backdrop owns this action; a strong capture would make the backdrop keep itself alive.
    backdrop->addAction(ui::touchUpInside, [weak](ui::Control&, ui::ControlEvent) { closeMenu(weak); });

    std::vector<AnyView> rows;
    for (size_t i = 0; i < items.size(); ++i) {
        // Copied, since the row's action runs long after this call, when the caller's vector may
        // be gone.
        auto item = items[i];
        gfx::Color colour
            = item.role == ButtonRole::destructive ? gfx::Color::rgba(1, 0.23, 0.19) : gfx::Color::white();
        AnyView row = HStack({ Text(item.title).foregroundColor(colour).lineLimit(1), Spacer() })
                          .padding(edgesHorizontal, 16)
                          .frame(std::nullopt, rowHeight);
        // The menu is closed before the action runs, so the action already finds the window
        // without this menu and can open another. An item without an action only closes.
        rows.push_back(Button(row, [weak, item] {
            closeMenu(weak);
            if (item.action)
                item.action();
        }).id(ViewId(static_cast<std::uint64_t>(i))));
        if (i + 1 < items.size())
            rows.push_back(Rectangle().fill(gfx::Color::white().withAlpha(0.15)).frame(std::nullopt, 0.5));
    }
    AnyView card = VStack(HorizontalAlignment::leading, 0, std::move(rows))
                       .background(RoundedRectangle(12).fill(gfx::Color::rgba(0.17, 0.17, 0.18, 0.97)))
                       .cornerRadius(12)
                       .shadow(gfx::Color::black().withAlpha(0.4), 10, 0, 4);
    auto list = HostingView::create(card);
    // Must match the rows built above: three items give 3 * 44 + 2 * 0.5 = 133. The subtraction
    // cannot wrap, as an empty list has returned already.
    double height = rowHeight * static_cast<double>(items.size()) + 0.5 * static_cast<double>(items.size() - 1);
    auto from = label->convertRectTo(label->bounds(), window);
    auto bounds = window->bounds();
    // Keeps 8 points free at both sides: in a window 390 wide, a label at x = 300 gets its list at
    // 390 - 220 - 8 = 162. The inner max keeps the upper bound from falling under 8 in a narrow
    // window, which std::clamp does not allow.
    double x = std::clamp(from.minX(), 8.0, std::max(8.0, bounds.width() - listWidth - 8));
    double y = from.maxY() + 6;
    // Goes above the label when there is no room below. With a window 800 high, a label from 740
    // to 770 and a list of 133, the list would end at 776 + 133 = 909, past 792, so it starts at
    // 740 - 6 - 133 = 601.
    if (y + height > bounds.height() - 8)
        y = std::max(8.0, from.minY() - 6 - height);
    list->setFrame({ x, y, listWidth, height });
    // The list lives inside the backdrop, so removing the backdrop takes both away.
    backdrop->addSubview(list);
    backdrop->list = list;
    window->addSubview(backdrop);
    openMenus()[window] = backdrop;
}

struct MenuBody {
    AnyView label;
    std::vector<MenuItem> items;

    // The anchor is kept as state and shared by the AnchorNode, which writes the label's view into
    // it, and the tap action, which looks that view up only at the moment of the tap.
    AnyView body(Context& context) const
    {
        auto anchor = context.state(std::make_shared<Anchor>()).get();
        auto items = this->items;
        AnyView anchored(std::make_shared<AnchorNode>(label, anchor));
        return Button(anchored, [anchor, items] { openMenu(anchor->view.lock(), items); });
    }
};

struct PickerBody {
    std::string label;
    Binding<int> selection;
    std::vector<std::string> options;
    PickerStyle style;

    AnyView body(Context& context) const
    {
        gfx::Color accent = context.environment().get<AccentColorKey>().value_or(accentColor());
        int chosen = selection.get();
        auto binding = selection;
        // Compares with the binding's value at the time of the tap, not with the one drawn, so a
        // tap on the current option sets nothing.
        auto choose = [binding](int index) {
            if (binding.get() != index)
                binding.set(index);
        };
        AnyView control;
        if (style == PickerStyle::segmented) {
            std::vector<AnyView> segments;
            for (size_t i = 0; i < options.size(); ++i) {
                int index = static_cast<int>(i);
                // With an index outside the options no segment matches, so none is highlighted.
                bool on = index == chosen;
                AnyView title = Text(options[i])
                                    .foregroundColor(on ? gfx::Color::black() : accent)
                                    .lineLimit(1)
                                    .frame(FrameBounds { .maxWidth = infinity, .minHeight = 32, .maxHeight = 32 });
                if (on)
                    title = title.background(RoundedRectangle(7).fill(accent));
                segments.push_back(Button(title, [choose, index] { choose(index); }).id(ViewId(options[i])));
            }
            control = HStack(VerticalAlignment::center, 2, std::move(segments))
                          .padding(2)
                          .background(RoundedRectangle(9).stroke(accent, 1));
        } else {
            std::vector<MenuItem> items;
            for (size_t i = 0; i < options.size(); ++i) {
                int index = static_cast<int>(i);
                items.push_back({ options[i], [choose, index] { choose(index); }, std::nullopt });
            }
            // Both bounds are checked before the cast, as a negative index would turn into a huge
            // size_t. Outside the range the button shows an empty text next to its arrow.
            std::string shown = chosen >= 0 && chosen < static_cast<int>(options.size())
                ? options[static_cast<size_t>(chosen)]
                : std::string();
            control = Menu(HStack(VerticalAlignment::center, 4, { Text(shown), Text("⌄") }).foregroundColor(accent),
                std::move(items));
        }
        if (label.empty())
            return control;
        return HStack({ Text(label), Spacer(), control });
    }
};

}

Menu::Menu(AnyView label, std::vector<MenuItem> items)
    : AnyView(MenuBody { std::move(label), std::move(items) })
{
}

Menu::Menu(std::string title, std::vector<MenuItem> items)
    : Menu(AnyView(Text(std::move(title))), std::move(items))
{
}

std::shared_ptr<ui::View> openMenuList(const ui::View& window)
{
    // Uses find, since operator[] would add an entry for each window that is merely asked about.
    auto found = openMenus().find(&window);
    if (found == openMenus().end())
        return nullptr;
    auto backdrop = found->second.lock();
    return backdrop ? backdrop->list : nullptr;
}

Picker::Picker(std::string label, Binding<int> selection, std::vector<std::string> options, PickerStyle style)
    : AnyView(PickerBody { std::move(label), std::move(selection), std::move(options), style })
{
}

}
