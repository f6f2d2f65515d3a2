/*
 * Helpers for images, buttons and finding screens. Image views are filled from bundle files and
 * can be resized in proportion. The controller searches work in two directions:
 * findViewController() climbs from a view to the controller that owns it, while
 * getTopMostViewController() descends from a root to the screen now in front, which
 * backInNavigation() then uses.
 */
#include "app/ui/ViewHelpers.h"

#include "app/foundation/ImageHelpers.h"

#include "platform/core/Assert.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace orv {

namespace {

// Gathers a controller and everything reachable from it, depth first: children, navigation stack,
// then what it presents.
void collect(
    const std::shared_ptr<ui::ViewController>& controller, std::vector<std::shared_ptr<ui::ViewController>>& out)
{
    // The same controller can be reached by more than one route, for instance as a child and as
    // part of a stack; the search keeps it once, and this also ends any loop.
    if (!controller || std::find(out.begin(), out.end(), controller) != out.end())
        return;
    out.push_back(controller);
    for (auto& child : controller->children())
        collect(child, out);
    if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller)) {
        for (auto& stacked : navigation->viewControllers())
            collect(stacked, out);
    }
    collect(controller->presentedViewController(), out);
}

}

std::shared_ptr<ui::ImageView> imageView(std::string_view name)
{
    return imageView(name, *pf::Bundle::main());
}

std::shared_ptr<ui::ImageView> imageView(std::string_view name, const pf::Bundle& bundle)
{
    auto view = ui::ImageView::create();
    std::string base(name);
    // The first readable file wins. For "logo" the order is logo, logo.png, images/logo,
    // images/logo.png; if none can be read, the view is returned without an image.
    for (const auto& candidate : { base, base + ".png", "images/" + base, "images/" + base + ".png" }) {
        auto path = bundle.pathForResource(candidate);
        // With an error code the file test reports failure as false instead of throwing, and a
        // folder of that name is passed over.
        std::error_code error;
        if (path.empty() || !std::filesystem::is_regular_file(path, error))
            continue;
        auto image = gfx::Image::readFile(path);
        if (image.isError())
            continue;
        view->setImage(image.value());
        view->sizeToFit();
        break;
    }
    return view;
}

void resizeForWidth(ui::ImageView& view, double width)
{
    // A null image has no proportion to divide by, so the frame is left as it is.
    if (view.image().isNull())
        return;
    gfx::Rect frame = view.frame();
    // prop() serves as width over height: at a proportion of 2, a width of 50 gives a height of
    // 25. The origin stays put.
    view.setFrame({ frame.origin, { width, width / prop(view.image()) } });
}

void resizeForHeight(ui::ImageView& view, double height)
{
    if (view.image().isNull())
        return;
    gfx::Rect frame = view.frame();
    view.setFrame({ frame.origin, { height * prop(view.image()), height } });
}

void setBackgroundColor(ui::Button& button, const gfx::Color& color, unsigned state)
{
    // A background image is set per button state, so the colour is drawn into a single pixel and
    // handed over as an image.
    gfx::ImageRenderer renderer({ 1, 1 }, 1);
    auto image = renderer.image([&](gfx::GraphicsContext& context) {
        context.setFillColor(color);
        context.fillRect({ 0, 0, 1, 1 });
    });
    button.setClipsToBounds(true);
    button.setBackgroundImage(image, state);
}

// The nearest ancestor whose view belongs to a controller wins, so a view inside a child screen
// finds the child and not its parent. Null when the view is in no window or nothing matches.
std::shared_ptr<ui::ViewController> findViewController(const ui::View& view)
{
    ui::Window* window = view.window();
    if (!window)
        return nullptr;
    std::vector<std::shared_ptr<ui::ViewController>> controllers;
    collect(window->rootViewController(), controllers);
    for (const ui::View* current = &view; current; current = current->superview().get()) {
        for (auto& controller : controllers) {
            // Asks only for a view already loaded, so the search does not itself cause screens to
            // build theirs.
            if (controller->viewIfLoaded().get() == current)
                return controller;
        }
    }
    return nullptr;
}

std::shared_ptr<ui::ViewController> getTopMostViewController(const std::shared_ptr<ui::ViewController>& base)
{
    if (!base)
        return nullptr;
    // A screen on its way out is no longer what the user works on: what is shown now comes over the one below.
    if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(base)) {
        auto visible = navigation->visibleViewController();
        if (visible && visible->isBeingDismissed())
            visible = navigation->topViewController();
        // The visible screen may itself present or contain others, so the search goes on from it;
        // a null one ends at the check above.
        return getTopMostViewController(visible);
    }
    if (auto presented = base->presentedViewController(); presented && !presented->isBeingDismissed())
        return getTopMostViewController(presented);
    return base;
}

std::shared_ptr<ui::ViewController> getTopMostViewController(const ui::Window& window)
{
    return getTopMostViewController(window.rootViewController());
}

std::shared_ptr<ui::Window> keyWindow()
{
    return ui::Application::shared().window();
}

std::shared_ptr<ui::Window> activeKeyWindow()
{
    auto& application = ui::Application::shared();
    // Stricter than keyWindow(): null whenever the application is not active.
    return application.state() == ui::ApplicationState::active ? application.window() : nullptr;
}

std::shared_ptr<ui::ViewController> getTopMostViewController()
{
    auto window = keyWindow();
    return window ? getTopMostViewController(*window) : nullptr;
}

InterfaceOrientation currentOrientation()
{
    // A fixed answer, which makes isLandscape() always true.
    return InterfaceOrientation::landscapeRight;
}

bool isLandscape()
{
    auto orientation = currentOrientation();
    return orientation == InterfaceOrientation::landscapeLeft || orientation == InterfaceOrientation::landscapeRight;
}

bool isZoomed()
{
    return false;
}

// Acts on the stack of the frontmost screen, and does nothing when there is no such screen or it
// has no navigation controller.
void backInNavigation()
{
    auto top = getTopMostViewController();
    if (!top)
        return;
    if (auto navigation = top->navigationController())
        navigation->popViewController(true);
}

}
