#pragma once
// Menu and Picker: a button that opens a list of actions over the window, and a choice among titled options.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"
#include "platform/decl/Button.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace decl {

/// One action of a menu: its title, drawn in red for a destructive one, and what it does.
struct MenuItem {
    std::string title;
    std::function<void()> action;
    std::optional<ButtonRole> role;
};

/// The label as a button; a tap opens the items as a list on a rounded card under the label (over it when there is
/// no room below), in front of everything in the window. A tap on an item closes the list and runs the item's action;
/// a tap anywhere else closes it and runs nothing. Inside a disabled view the label ignores touches. Main thread only.
class Menu : public AnyView {
public:
    Menu(AnyView label, std::vector<MenuItem> items);
    Menu(std::string title, std::vector<MenuItem> items);
};

/// The window's open menu list, for tests; null while none is open.
std::shared_ptr<ui::View> openMenuList(const ui::View& window);

/// How a picker shows its options: side by side with the chosen one highlighted (segmented), or as a button naming
/// the chosen option that opens a menu of all of them (menu).
enum class PickerStyle { segmented, menu };

/// A choice of one of the options, bound to its index; choosing writes the index through the binding (the chosen one
/// again writes nothing). The label, when not empty, stands at the leading edge. An index outside the options shows
/// none chosen. In the accent colour (`AccentColorKey`, else the buttons'). Main thread only.
class Picker : public AnyView {
public:
    Picker(std::string label, Binding<int> selection, std::vector<std::string> options,
        PickerStyle = PickerStyle::segmented);
};

}
