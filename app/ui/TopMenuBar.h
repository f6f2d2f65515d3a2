#pragma once
// TopMenuBar: the title bar along the top of a code-built screen.

#include "app/ui/TopBarProtocol.h"

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace orv {

class SimpleMenuButton;
class StandardLabel;

/// A thin bar with the screen's title in the middle (fading in half a second after set-up), a back arrow at the
/// left and, on request, a help or an animated close button at the right. Touches go to the delegate, held weakly.
/// Main thread only.
class TopMenuBar : public ui::View {
public:
    /// The background alone (and in the other app's look a light shadow); the caller runs `setUp`.
    static std::shared_ptr<TopMenuBar> create(gfx::Rect frame);
    /// The full-width 37-point bar, with a shadow on a screen without a notch, set up with the title.
    static std::shared_ptr<TopMenuBar> create(const std::string& title);

    std::weak_ptr<TopBarProtocol> delegate;
    const std::shared_ptr<SimpleMenuButton>& button() const { return m_button; }
    const std::shared_ptr<StandardLabel>& headerLabel() const { return m_headerLabel; }
    const std::shared_ptr<SimpleMenuButton>& helpButton() const { return m_helpButton; }

    /// Hides the back arrow and puts a close (X) button at the right edge of the safe area.
    void addCloseButton();
    void addHelpButton();
    /// Builds the title and the back arrow.
    virtual void setUp(const std::string& title);
    /// The title as a touchable capsule outlined in the accent colour; the caller attaches the gesture.
    void editableTop();
    void hideBackButton();
    void switchToBlue();
    void changeColor(const gfx::Color&);
    /// Moves the title to the left, next to the back arrow.
    void shiftHeaderleft();

protected:
    explicit TopMenuBar(gfx::Rect frame);
    void applyLook();
    template <class T> static std::shared_ptr<T> makeTitled(const std::string& title);
    void setHeaderLabel(std::shared_ptr<StandardLabel> label) { m_headerLabel = std::move(label); }
    /// A touch closure that calls the operation on the delegate present at the touch, holding the bar weakly.
    std::function<void()> tellDelegate(void (TopBarProtocol::*operation)());
    /// Pins a right-hand button: its size fixed, its right edge on the safe area's, centred vertically.
    void pinAtRight(const std::shared_ptr<ui::View>& button);

private:
    std::shared_ptr<SimpleMenuButton> m_button;
    std::shared_ptr<StandardLabel> m_headerLabel;
    std::shared_ptr<SimpleMenuButton> m_helpButton;
};

}
