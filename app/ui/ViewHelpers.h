#pragma once
// Image-view, button and view-controller helpers: views from resource images, proportional sizing, per-state
// button backgrounds, and finding the controller that owns a view or the one on top.

#include "platform/graphics/Color.h"
#include "platform/ui/ControlEvents.h"

#include <memory>
#include <string_view>

namespace pf {
class Bundle;
}

namespace ui {
class Button;
class ImageView;
class View;
class ViewController;
class Window;
}

namespace orv {

/// An image view showing the resource image of that name (tried as given, with ".png", and in "images/");
/// empty when there is none.
std::shared_ptr<ui::ImageView> imageView(std::string_view name);
std::shared_ptr<ui::ImageView> imageView(std::string_view name, const pf::Bundle&);
/// With an image shown: the width becomes the value and the height follows the image's proportions.
void resizeForWidth(ui::ImageView&, double width);
/// With an image shown: the height becomes the value and the width follows the image's proportions.
void resizeForHeight(ui::ImageView&, double height);
/// A one-point image of the colour as the button's background for the state, with clipping on.
void setBackgroundColor(ui::Button&, const gfx::Color&, unsigned state = ui::controlStateNormal);

/// The controller whose view is this view or its nearest ancestor, among those reachable from its window's root.
std::shared_ptr<ui::ViewController> findViewController(const ui::View&);
/// From a base: a navigation controller's visible controller, else a presented one that is not being dismissed,
/// recursively.
std::shared_ptr<ui::ViewController> getTopMostViewController(const std::shared_ptr<ui::ViewController>& base);
/// The same from the window's root view controller.
std::shared_ptr<ui::ViewController> getTopMostViewController(const ui::Window&);
/// The program's window, once the application has launched.
std::shared_ptr<ui::Window> keyWindow();
/// The key window while the application is active in the foreground; none otherwise.
std::shared_ptr<ui::Window> activeKeyWindow();
/// The top-most screen reached from the key window's root; none before the program has a window.
std::shared_ptr<ui::ViewController> getTopMostViewController();

enum class InterfaceOrientation {
    portrait,
    portraitUpsideDown,
    landscapeLeft,
    landscapeRight,
};
/// The program's window is always landscape on the desktop, turned as the code-built screens are fixed.
InterfaceOrientation currentOrientation();
bool isLandscape();
/// Whether display zoom is on: the desktop draws at the device's native scale, so never.
bool isZoomed();
/// Pops one level, animated, when the top-most screen of the key window sits in a navigation stack.
void backInNavigation();

}
