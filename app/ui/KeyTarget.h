#pragma once
// KeyTarget: a view of a screen that takes keys with nothing to type in, as a pager turns its pages by the arrows.

#include "platform/decl/AnyView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string_view>

namespace ui {
class Control;
}

namespace orv {

/// A view of a screen that takes keys: given a chord ("Left", "Escape"), true when it acted on it.
class KeyTaker {
public:
    virtual ~KeyTaker() = default;
    virtual bool takeKey(std::string_view chord) = 0;
};

/// Takes no touches and draws nothing: laid behind what takes the keys (`keyTarget`), it holds what they do.
class KeyTargetView : public ui::View, public KeyTaker {
public:
    static std::shared_ptr<KeyTargetView> create();
    /// Given a chord ("Left", "Ctrl+Z"), true when it acted on it.
    std::function<bool(std::string_view)> handler;
    bool takeKey(std::string_view chord) override;

protected:
    KeyTargetView();
};

/// A view laid behind the content that hands the chords the screen on top leaves to `handler`, while the content is
/// shown and not covered where its middle is. The handler is the one last described.
decl::AnyView keyTarget(std::function<bool(std::string_view)> handler);

/// Lays a key target over the whole of `view` (a panel's backdrop whose tap closes the panel) that runs `close` on
/// Escape, as that tap does.
void closeOnEscape(ui::View& view, std::function<void()> close);

/// Lays a key target over the whole of `view` that presses `button` on Return (or the keypad's Enter), as a tap on it
/// would, while the button is shown and enabled: the one thing a page asks of the user.
void pressOnReturn(ui::View& view, const std::shared_ptr<ui::Control>& button);

/// Offers the chord to the key takers of the screen on top (the key window's top-most screen), the top-most first,
/// each while shown and not covered where its middle is by what lies outside its container; true when one acted on
/// it. Main thread only.
bool pressKeyOnTopScreen(std::string_view chord);

}
