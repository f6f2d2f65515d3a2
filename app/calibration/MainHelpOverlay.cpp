// The paged help overlay: its construction, the panel and decoration layouts, the panel colours and page changes.

#include "app/calibration/MainHelpOverlay.h"

#include "app/animation/ViewMotion.h"
#include "app/calibration/BasicHelpBullet.h"
#include "app/calibration/ColoredBackGround.h"
#include "app/calibration/Hexagons.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Console.h"

namespace orv {

namespace {

/// The text buttons' bottom edge lies this far above the overlay's bottom.
constexpr double buttonBottomMargin = 50;

template <class T> std::weak_ptr<T> weakOf(const std::shared_ptr<T>& value)
{
    return value;
}

}

std::shared_ptr<MainHelpOverlay> MainHelpOverlay::create(
    gfx::Rect frame, gfx::Color initialColor, const std::string& title)
{
    auto overlay = std::shared_ptr<MainHelpOverlay>(new MainHelpOverlay(frame));
    // This cannot move into the constructor: the weak reference taken for the back button needs a
    // shared owner to exist already, and the virtual setup calls would not reach a subclass's
    // overrides from there.
    overlay->construct(initialColor, title);
    return overlay;
}

MainHelpOverlay::MainHelpOverlay(gfx::Rect frame)
    : ui::View(frame)
{
}

void MainHelpOverlay::construct(gfx::Color initialColor, const std::string& title)
{
    double w = bounds().width();
    double h = bounds().height();
    m_mainColoredBackGround = ColoredBackGround::create(frame());
    addSubview(m_mainColoredBackGround);
    m_mainColoredBackGround->setBackgroundColor(initialColor);
    // Written to the field directly because the views are already being placed in the full layout;
    // the setter would start an animation and touch buttons that do not exist yet.
    m_backGroundsPosition = BackgroundsPostion::full;

    m_secondaryColoredBackGround = ColoredBackGround::create(frame());
    addSubview(m_secondaryColoredBackGround);
    m_secondaryColoredBackGround->setBackgroundColor(initialColor);
    // The second panel waits just past the right edge, from where the split layout slides it in.
    setX(*m_secondaryColoredBackGround, w);

    m_hexagon = Hexagons::create(h * 0.6);
    addSubview(m_hexagon);
    verticallyCenterInSuperView(*m_hexagon);
    // This is the same centre that the right position uses, although the stored position stays
    // empty until someone assigns it.
    setCenterX(*m_hexagon, 0.75 * w);

    m_topHeader = StandardLabel::create({ 0, 0, w, helpMenuHeight }, 20, gfx::TextAlignment::center);
    addSubview(m_topHeader);
    m_topHeader->setText(title);
    m_topHeader->setTextColor(gfx::Color::black());

    m_backButton = SimpleMenuButton::create({ 0, 0, 40, 40 }, SimpleButtonType::helpBackButton);
    m_backButton->setColorToUse(gfx::Color::black());
    addSubview(m_backButton);
    setX(*m_backButton, 20);
    // The overlay owns the button and the button keeps this handler, so a strong reference here
    // would keep the overlay alive for good.
    std::weak_ptr<ui::View> weak = weak_from_this();
    m_backButton->setDidTouchUpInside([weak] {
        if (auto self = std::static_pointer_cast<MainHelpOverlay>(weak.lock()))
            self->backTouched();
    });
    setCenterY(*m_backButton, centerY(*m_topHeader));

    setUpButtons();
    addContent();
    postSetup();
}

// Both buttons are private and have no setter, so an override has to call this version for them to
// exist; the top layout uses the right one without a null check. The right button gets no
// horizontal position here, and of the layouts only the top one gives it one.
void MainHelpOverlay::setUpButtons()
{
    bool tablet = isIpad();
    double fontSize = tablet ? 24 : 18;
    gfx::Rect frame = tablet ? gfx::Rect(0, 0, 220, 45) : gfx::Rect(0, 0, 150, 40);
    m_leftButton = StandardButton::create(
        frame, "Left Button", gfx::Color::white(), StandardButton::StandArdButtonType::outlined);
    addSubview(m_leftButton);
    setBottomY(*m_leftButton, height(*this) - buttonBottomMargin);
    setX(*m_leftButton, m_leftMargin);
    m_leftButton->fontSize(fontSize);

    m_rightButton = StandardButton::create(
        frame, "Right Button", gfx::Color::white(), StandardButton::StandArdButtonType::filled);
    addSubview(m_rightButton);
    setBottomY(*m_rightButton, bottomY(*m_leftButton));
    m_rightButton->fontSize(fontSize);
}

void MainHelpOverlay::setBackGroundsPosition(std::optional<BackgroundsPostion> position)
{
    m_backGroundsPosition = position;
    animateBacks();
}

// Lays out from the stored position, copied so that the block works with the value of this call.
// The block holds the overlay strongly while it is kept. An empty position starts an animation
// that changes nothing.
void MainHelpOverlay::animateBacks()
{
    auto position = m_backGroundsPosition;
    // Hidden at once, outside the animation, so the button is not seen travelling from the bottom
    // into the bar. No layout below raises its alpha again; whoever wants it visible must do that.
    if (position == BackgroundsPostion::top)
        m_rightButton->setAlpha(0);
    auto self = std::static_pointer_cast<MainHelpOverlay>(shared_from_this());
    ui::View::animateWithSpring(0.5, 0, 1.0, 2.0, [self, position] {
        if (!position)
            return;
        auto& overlay = *self;
        double w = width(overlay);
        double h = height(overlay);
        double titleHalf = height(*self->m_topHeader) / 2;
        // The main panel keeps the full size in each layout. In the split one the second panel
        // simply covers its right half.
        self->m_mainColoredBackGround->setFrame(overlay.bounds());
        switch (*position) {
        case BackgroundsPostion::full:
            setY(overlay, 0);
            setX(*self->m_secondaryColoredBackGround, w);
            setY(*self->m_topHeader, 0);
            setCenterY(*self->m_backButton, titleHalf);
            setBottomY(*self->m_rightButton, h - buttonBottomMargin);
            break;
        case BackgroundsPostion::top:
            // The overlay keeps its height and only moves up, so the bar is its own lowest strip.
            // With a height of 800 and a bar of 50 its y becomes -750; the title then ends at 800
            // and the back button is centred at 775, both in the overlay's own coordinates.
            setBottomY(overlay, helpMenuHeight);
            setX(*self->m_secondaryColoredBackGround, w);
            setBottomY(*self->m_topHeader, h);
            setCenterY(*self->m_backButton, h - titleHalf);
            setRightX(*self->m_rightButton, w - 40);
            setCenterY(*self->m_rightButton, h - titleHalf);
            break;
        case BackgroundsPostion::split:
            setY(overlay, 0);
            // The panel keeps its full width, so for an overlay 1000 wide it runs from 500 to 1500
            // and its right half lies outside.
            setX(*self->m_secondaryColoredBackGround, w / 2);
            setY(*self->m_topHeader, 0);
            setCenterY(*self->m_backButton, titleHalf);
            setBottomY(*self->m_leftButton, h - buttonBottomMargin);
            setBottomY(*self->m_rightButton, h - buttonBottomMargin);
            break;
        }
    });
}

void MainHelpOverlay::setHexagonPosition(std::optional<HexagonPosition> position)
{
    m_hexagonPosition = position;
    animateHexagon();
}

// The width is read now, not when the block runs, and an empty position leaves the decoration
// alone. For a width of 1000 the centres are 250 on the left and 750 on the right.
void MainHelpOverlay::animateHexagon()
{
    auto position = m_hexagonPosition;
    auto hexagon = weakOf(m_hexagon);
    double w = width(*this);
    ui::View::animateWithSpring(1.0, 0, 0.9, 1.0, [hexagon, position, w] {
        auto view = hexagon.lock();
        if (!view || !position)
            return;
        switch (*position) {
        case HexagonPosition::left:
            setCenterX(*view, 0.25 * w);
            view->setAlpha(1);
            break;
        case HexagonPosition::right:
            setCenterX(*view, 0.75 * w);
            view->setAlpha(1);
            break;
        // Only the alpha changes, so the decoration keeps its centre while hidden; the other two
        // cases set the alpha back to 1 for that reason.
        case HexagonPosition::hidden:
            view->setAlpha(0);
            break;
        }
    });
}

namespace {

void fadePanel(const std::shared_ptr<ColoredBackGround>& panel, const std::optional<gfx::Color>& color)
{
    // Compared with what the panel shows and not with the stored field, because construction
    // colours the panels without filling the fields. Assigning the initial colour first therefore
    // starts no fade.
    if (panel->backgroundColor() == color)
        return;
    std::weak_ptr<ColoredBackGround> weak = panel;
    ui::View::animate(0.4, [weak, color] {
        if (auto view = weak.lock())
            view->setBackgroundColor(color);
    });
}

}

void MainHelpOverlay::setMainColoredbackgroundColor(std::optional<gfx::Color> color)
{
    m_mainColoredbackgroundColor = color;
    fadePanel(m_mainColoredBackGround, color);
}

void MainHelpOverlay::setSecondaryColoredbackgroundColor(std::optional<gfx::Color> color)
{
    m_secondaryColoredbackgroundColor = color;
    fadePanel(m_secondaryColoredBackGround, color);
}

void MainHelpOverlay::next()
{
    // On the last page this asks for an index equal to the page count, which is refused: with
    // three pages, position 2 asks for 3 and the page stays.
    jumpTo(m_currentPosition + 1);
}

// The old page is faded out while the field still names it, and the position is set before loading
// because the loading hook reads it. An override of that hook has to store the new page as
// current, or the next jump fades the old one again. Jumping to the index already on show passes
// both checks and loads that page anew.
void MainHelpOverlay::jumpTo(int which)
{
    pf::console("jump to");
    // Negative indexes name no page either.
    if (which < 0 || which >= m_numberHelpPages)
        return;
    // Without a page on show nothing loads, so a subclass has to bring up its first page itself
    // instead of jumping to it.
    if (!m_currentHelp)
        return;
    fadeOutAndRemove(m_currentHelp);
    m_currentPosition = which;
    loadNextHelp();
}

}
