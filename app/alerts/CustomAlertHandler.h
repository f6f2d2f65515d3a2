#pragma once
// customAlert: raises the custom alert over the whole window while a flag of the presenting screen is true.

#include "platform/decl/Context.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Window;
}

namespace orv {

/// Turns the flag's changes and its view's appearing into presenting and dismissing the alert in `window`'s alert
/// layer: a change to true presents, to false dismisses; appearing with the flag true presents; disappearing
/// dismisses and leaves the flag alone. The card is built afresh at each presentation, from the values of then.
/// The view takes no input while the flag is true. The window is not kept alive by the handler: the handler lives in
/// the window's own view tree. Main thread only.
struct CustomAlertHandler {
    std::optional<std::string> title;
    decl::Binding<bool> isPresented;
    std::weak_ptr<ui::Window> windowScene;
    std::function<decl::AnyView()> alertContent;
    std::function<decl::AnyView()> alertActions;

    decl::AnyView body(const decl::AnyView& content, decl::Context&) const;
};

/// Finds the window the view it stands behind is shown in and applies the handler there once there is one; builds
/// nothing before. Main thread only.
struct WrappedCustomAlert {
    std::optional<std::string> title;
    decl::Binding<bool> isPresented;
    std::function<decl::AnyView()> content;
    std::function<decl::AnyView()> actions;

    decl::AnyView body(decl::Context&) const;
};

/// The view, disabled while `isPresented` is true, raising the alert over the window it is shown in. Titles show as
/// given; none leaves the card without a title row. Without actions the card shows none.
decl::AnyView customAlert(const decl::AnyView& view, std::optional<std::string> title, decl::Binding<bool> isPresented,
    std::function<decl::AnyView()> content, std::function<decl::AnyView()> actions = {});
/// The same with a title built once, now.
decl::AnyView customAlert(const decl::AnyView& view, decl::Binding<bool> isPresented,
    const std::function<std::optional<std::string>()>& title, std::function<decl::AnyView()> content,
    std::function<decl::AnyView()> actions = {});
/// The same over a given window (not kept alive by the description).
decl::AnyView customAlert(const decl::AnyView& view, std::optional<std::string> title, decl::Binding<bool> isPresented,
    std::shared_ptr<ui::Window> on, std::function<decl::AnyView()> content, std::function<decl::AnyView()> actions);

}
