/*
 * Ties a presenter's flag to the alert layer of a window. One route puts a clear view behind the
 * presenting view to find the window, and builds the handler only once it is known; the other is
 * given the window and wraps the view directly. Both end in the same handler, which presents when
 * the flag rises, or is already up on appearing, and dismisses when it falls or the view goes
 * away.
 */
#include "app/alerts/CustomAlertHandler.h"

#include "app/alerts/AlertButtonStyle.h"
#include "app/alerts/AlertWindow.h"
#include "app/alerts/CustomAlert.h"

#include "platform/decl/ColorView.h"

#include "platform/ui/Window.h"

namespace orv {

decl::AnyView CustomAlertHandler::body(const decl::AnyView& content, decl::Context& context) const
{
    ColorScheme scheme = context.environment<ColorSchemeKey>();
    // The closures below run after this call has returned, so they hold a copy and not `this`.
    auto handler = *this;
    auto present = [handler, scheme] {
        auto window = handler.windowScene.lock();
        if (!window)
            return;
        // Escape lowers the flag, as an action's tap does, without running an action.
        auto flag = handler.isPresented;
        // The card is built in a hosting view of its own, so the presenter's colour scheme is
        // handed over explicitly.
        AlertWindow::present(
            *window,
            [handler, scheme] {
                return decl::AnyView(
                    CustomAlert { handler.title, handler.isPresented, handler.alertContent, handler.alertActions })
                    .environment<ColorSchemeKey>(scheme);
            },
            [flag] { flag.set(false); });
    };
    auto dismiss = [window = windowScene] {
        // The check matters beyond a dead window: a null pointer passed to `dismiss` would take
        // away the alerts of all windows.
        if (auto shown = window.lock())
            AlertWindow::dismiss(shown.get());
    };
    bool presented = isPresented.get();
    auto flag = isPresented;
    // A change handler alone would miss a flag that is true from the start, hence the check on
    // appearing. If both fire, the second `present` finds the window taken and changes nothing.
    return content.disabled(presented)
        .onChange(presented, std::function<void(const bool&)>([present, dismiss](const bool& now) {
            if (now)
                present();
            else
                dismiss();
        }))
        .onAppear([flag, present] {
            if (flag.get())
                present();
        })
        .onDisappear(dismiss);
}

decl::AnyView WrappedCustomAlert::body(decl::Context& context) const
{
    auto window = context.state(std::weak_ptr<ui::Window> {});
    std::weak_ptr<decl::Element> element = context.element().weak_from_this();
    // Runs when the clear view appears, as the element has a window only once it is on screen.
    // Storing the window in state brings the next pass, which builds the handler.
    auto findWindow = [window, element] {
        auto self = element.lock();
        if (!self || !self->uiView())
            return;
        if (ui::Window* in = self->uiView()->window())
            window.set(std::static_pointer_cast<ui::Window>(in->shared_from_this()));
    };
    decl::AnyView reader = decl::ColorView(gfx::Color::clear()).onAppear(findWindow);
    auto scene = window->lock();
    if (!scene)
        return reader;
    CustomAlertHandler handler { title, isPresented, scene, content, actions };
    return decl::Body(
        [handler, reader](decl::Context& inner) { return handler.body(reader, inner); }, typeid(CustomAlertHandler));
}

decl::AnyView customAlert(const decl::AnyView& view, std::optional<std::string> title, decl::Binding<bool> isPresented,
    std::function<decl::AnyView()> content, std::function<decl::AnyView()> actions)
{
    // Read before the binding is moved into the description below.
    bool presented = isPresented.get();
    return view.disabled(presented).background(
        WrappedCustomAlert { std::move(title), std::move(isPresented), std::move(content), std::move(actions) });
}

decl::AnyView customAlert(const decl::AnyView& view, decl::Binding<bool> isPresented,
    const std::function<std::optional<std::string>()>& title, std::function<decl::AnyView()> content,
    std::function<decl::AnyView()> actions)
{
    return customAlert(
        view, title ? title() : std::nullopt, std::move(isPresented), std::move(content), std::move(actions));
}

decl::AnyView customAlert(const decl::AnyView& view, std::optional<std::string> title, decl::Binding<bool> isPresented,
    std::shared_ptr<ui::Window> on, std::function<decl::AnyView()> content, std::function<decl::AnyView()> actions)
{
    CustomAlertHandler handler { std::move(title), std::move(isPresented), std::move(on), std::move(content),
        std::move(actions) };
    // No finder is needed here, so it is the view's own appearing and disappearing that drive the
    // alert.
    return decl::Body(
        [handler, view](decl::Context& context) { return handler.body(view, context); }, typeid(CustomAlertHandler));
}

}
