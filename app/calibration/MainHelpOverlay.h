#pragma once
// MainHelpOverlay: the base of a full-screen help read page by page, with its panels, title bar, hexagons and buttons.

#include "app/viewkit/BarHeights.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace orv {

class AnimatingCloseButtonFromNothing;
class BasicHelpBullet;
class ColoredBackGround;
class Hexagons;
class SimpleMenuButton;
class StandardButton;
class StandardLabel;

/// Two coloured panels cover the screen together or share it left and right, or the whole overlay slides up until
/// only a 50-point bar shows at the top of its superview. A subclass supplies the pages through the hooks and drives
/// the layout and colours through the observed fields; the base has no pages and no close behaviour of its own.
/// Page indexes outside the pages are ignored. Subclasses are made through their own `create()`, which builds the
/// view and then runs `construct()`. Main thread only.
class MainHelpOverlay : public ui::View {
public:
    enum class HexagonPosition { left, right, hidden };
    enum class BackgroundsPostion { full, top, split };

    static std::shared_ptr<MainHelpOverlay> create(gfx::Rect frame, gfx::Color initialColor, const std::string& title);

    const std::shared_ptr<StandardLabel>& topHeader() const { return m_topHeader; }
    const std::shared_ptr<ColoredBackGround>& mainColoredBackGround() const { return m_mainColoredBackGround; }
    const std::shared_ptr<ColoredBackGround>& secondaryColoredBackGround() const
    {
        return m_secondaryColoredBackGround;
    }
    const std::shared_ptr<Hexagons>& hexagon() const { return m_hexagon; }
    const std::shared_ptr<SimpleMenuButton>& backButton() const { return m_backButton; }
    const std::shared_ptr<StandardButton>& leftButton() const { return m_leftButton; }
    const std::shared_ptr<StandardButton>& rightButton() const { return m_rightButton; }
    /// Reserved for subclasses; the base never makes one.
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& closeButton() const { return m_closeButton; }
    void setCloseButton(std::shared_ptr<AnimatingCloseButtonFromNothing> button) { m_closeButton = std::move(button); }

    int numberHelpPages() const { return m_numberHelpPages; }
    void setNumberHelpPages(int value) { m_numberHelpPages = value; }
    int currentPosition() const { return m_currentPosition; }
    void setCurrentPosition(int value) { m_currentPosition = value; }
    /// The page on show, which the overlay owns.
    const std::shared_ptr<BasicHelpBullet>& currentHelp() const { return m_currentHelp; }
    void setCurrentHelp(std::shared_ptr<BasicHelpBullet> page) { m_currentHelp = std::move(page); }
    double leftMargin() const { return m_leftMargin; }
    void setLeftMargin(double value) { m_leftMargin = value; }

    const std::optional<BackgroundsPostion>& backGroundsPosition() const { return m_backGroundsPosition; }
    /// Every assignment lays the panels out again, also for the value already held.
    void setBackGroundsPosition(std::optional<BackgroundsPostion>);
    const std::optional<HexagonPosition>& hexagonPosition() const { return m_hexagonPosition; }
    /// Every assignment moves the decoration again.
    void setHexagonPosition(std::optional<HexagonPosition>);
    const std::optional<gfx::Color>& mainColoredbackgroundColor() const { return m_mainColoredbackgroundColor; }
    /// Fades the main panel to the colour over 0.4 s unless it already shows it.
    void setMainColoredbackgroundColor(std::optional<gfx::Color>);
    const std::optional<gfx::Color>& secondaryColoredbackgroundColor() const
    {
        return m_secondaryColoredbackgroundColor;
    }
    void setSecondaryColoredbackgroundColor(std::optional<gfx::Color>);

    virtual void setUpButtons();
    virtual void animateBacks();
    virtual void animateHexagon();
    /// Hooks run at the end of construction, in this order; nothing in the base.
    virtual void addContent() { }
    virtual void postSetup() { }
    /// Runs when the back button is tapped; nothing in the base.
    virtual void backTouched() { }
    /// `jumpTo(currentPosition + 1)`.
    void next();
    /// Builds and shows the page at `currentPosition`; nothing in the base.
    virtual void loadNextHelp() { }
    /// With a page on show and an index among the pages: fades the page out, then shows the page at the index.
    virtual void jumpTo(int which);

protected:
    explicit MainHelpOverlay(gfx::Rect frame);
    /// The panels, decoration, title bar, back button and text buttons, then the two hooks.
    void construct(gfx::Color initialColor, const std::string& title);

private:
    std::shared_ptr<StandardLabel> m_topHeader;
    std::shared_ptr<ColoredBackGround> m_mainColoredBackGround;
    std::shared_ptr<ColoredBackGround> m_secondaryColoredBackGround;
    int m_numberHelpPages { 0 };
    std::shared_ptr<Hexagons> m_hexagon;
    std::shared_ptr<SimpleMenuButton> m_backButton;
    int m_currentPosition { 0 };
    std::shared_ptr<BasicHelpBullet> m_currentHelp;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_closeButton;
    std::shared_ptr<StandardButton> m_leftButton;
    std::shared_ptr<StandardButton> m_rightButton;
    double m_leftMargin { 80 };
    std::optional<BackgroundsPostion> m_backGroundsPosition;
    std::optional<HexagonPosition> m_hexagonPosition;
    std::optional<gfx::Color> m_mainColoredbackgroundColor;
    std::optional<gfx::Color> m_secondaryColoredbackgroundColor;
};

}
