// The title and bottom bars and the divider beside the bottom bar's button.

#include "app/ui/TopMenuBar.h"

#include "app/ui/BottomMenu.h"
#include "app/ui/VerticalDivider.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/shell/AppConstants.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/BarHeights.h"
#include "app/viewkit/LayoutHelpers.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/LayoutConstraint.h"

namespace orv {

// Builds the title bar, the bottom bar and the divider line. Titled bars share one path:
// makeTitled() constructs the bar, applies the look and calls the virtual setUp(), where each bar
// type adds its own contents. Later calls restyle or extend what setUp() left in the members, and
// several do nothing when the part they need is absent. Touches leave through closures that hold
// the bar weakly and look up their receiver at the moment of the touch.
TopMenuBar::TopMenuBar(gfx::Rect frame)
    : ui::View(frame)
{
}

void TopMenuBar::applyLook()
{
    if (shell::isDravon()) {
        setBackgroundColor(gfx::Color::white());
        addShadow(*this, gfx::Color::black(), 0.5, 0.1);
        // The shadow falls outside the bar's bounds, so clipping would cut it off.
        setClipsToBounds(false);
    } else {
        setBackgroundColor(darkerGrayBack());
    }
}

std::shared_ptr<TopMenuBar> TopMenuBar::create(gfx::Rect frame)
{
    std::shared_ptr<TopMenuBar> bar(new TopMenuBar(frame));
    bar->applyLook();
    return bar;
}

// The constructor cannot do this work: setUp() calls shared_from_this(), which needs a shared
// pointer that already owns the bar, and it is virtual, so it reaches the derived version only
// once the object is complete.
template <class T> std::shared_ptr<T> TopMenuBar::makeTitled(const std::string& title)
{
    // As wide as the screen's longest side, so the bar spans the screen when that side lies
    // horizontally.
    std::shared_ptr<T> bar(new T(gfx::Rect(0, 0, longestLengthOfScreen(), shell::topMenuHeight)));
    bar->applyLook();
    // This is separate from the shadow in applyLook(), which belongs to the other look; here the
    // notch decides as well.
    if (!isIphoneX() && shell::isOrvane()) {
        addShadow(*bar, gfx::Color::black(), 3, 0.5, { 0, 0 });
        bar->setClipsToBounds(false);
    }
    bar->setUp(title);
    return bar;
}

std::shared_ptr<TopMenuBar> TopMenuBar::create(const std::string& title)
{
    return makeTitled<TopMenuBar>(title);
}

// Has to run while a shared pointer owns the bar. The title is centred from the bar's size at this
// moment, so a frame given later does not move it by this code.
void TopMenuBar::setUp(const std::string& title)
{
    m_headerLabel = StandardLabel::create(gfx::Rect(0, 0, width(*this) / 2, 20), 14, title);
    setKerning(*m_headerLabel, 3);
    addSubview(m_headerLabel);
    m_headerLabel->setCenter(centerPoint(*this));
    m_headerLabel->setTextColor(shell::isOrvane() ? colorByChangingAlphaTo(textgrey(), 0.5) : gfx::Color::black());
    m_button = SimpleMenuButton::create(gfx::Rect(0, 0, 35, 35), SimpleButtonType::backButton);
    // Starts invisible, so that the delayed fade below has something to bring in.
    m_headerLabel->setAlpha(0);
    setX(*m_button, safeMargin());
    auto self = std::static_pointer_cast<TopMenuBar>(shared_from_this());
    // The closure holds the bar strongly, so the bar and its label still exist when the fade
    // starts, even if the screen has dropped them by then.
    delay(0.5, [self] { fadeIn(*self->m_headerLabel); });
    m_button->setDidTouchUpInside(tellDelegate(&TopBarProtocol::backWasTouched));
    addSubview(m_button);
}

// The bar owns the button and the button keeps this closure, so a strong reference would form a
// cycle and neither would be freed. Both locks happen at the touch: a delegate set after setUp()
// is still found, and a missing bar or delegate makes the touch do nothing. Calling through the
// member pointer still reaches the delegate's override.
std::function<void()> TopMenuBar::tellDelegate(void (TopBarProtocol::*operation)())
{
    std::weak_ptr<TopMenuBar> weak = std::static_pointer_cast<TopMenuBar>(shared_from_this());
    return [weak, operation] {
        auto bar = weak.lock();
        if (auto delegate = bar ? bar->delegate.lock() : nullptr)
            ((*delegate).*operation)();
    };
}

// Only the right edge and the vertical centre are constrained, so the button follows the bar when
// its size changes; the button's own size comes from the frame it was made with.
void TopMenuBar::pinAtRight(const std::shared_ptr<ui::View>& button)
{
    svFixed(*this, { button });
    auto self = shared_from_this();
    auto pinned = ui::LayoutConstraint::activate({
        ui::anchor(button, ui::LayoutAttribute::right)
            .constraintEqualTo(ui::anchor(self, ui::LayoutAttribute::right, true)),
        ui::anchor(button, ui::LayoutAttribute::centerY)
            .constraintEqualTo(ui::anchor(self, ui::LayoutAttribute::centerY)),
    });
    ORV_ASSERT(!pinned.isError(), "a bar button pins to its own bar");
}

// Reports the same operation as the back arrow, so a delegate handles both in one place and cannot
// tell them apart.
void TopMenuBar::addCloseButton()
{
    hideBackButton();
    auto close = AnimatingCloseButtonFromNothing::create(gfx::Rect(0, 0, topBarHeight, topBarHeight));
    close->setBackgroundColor(gfx::Color::clear());
    pinAtRight(close);
    close->setDidTouchUpInside(tellDelegate(&TopBarProtocol::backWasTouched));
}

// Unlike the close button it leaves the back arrow showing. Both are pinned to the same right-hand
// spot.
void TopMenuBar::addHelpButton()
{
    m_helpButton = SimpleMenuButton::create(gfx::Rect(0, 0, 30, 30), SimpleButtonType::helpButton);
    m_helpButton->setBackgroundColor(gfx::Color::clear());
    pinAtRight(m_helpButton);
    m_helpButton->setDidTouchUpInside(tellDelegate(&TopBarProtocol::showHelp));
}

void TopMenuBar::editableTop()
{
    if (!m_headerLabel)
        return;
    auto& label = *m_headerLabel;
    label.setUserInteractionEnabled(true);
    label.setTextColor(appColor());
    // The height changes from 20 to 30 before the centring below, which would otherwise be worked
    // out for the old height.
    setHeight(label, 30);
    addBorder(label, appColor());
    label.setBackgroundColor(backgroundColor());
    verticallyCenterInSuperView(label);
    makeCircle(label);
}

void TopMenuBar::hideBackButton()
{
    // There is no back arrow in a bar made from a frame until setUp() has run, nor in a bottom
    // bar, whose setUp() makes none.
    if (m_button)
        m_button->setHidden(true);
}

void TopMenuBar::switchToBlue()
{
    if (m_button)
        m_button->setColorToUse(brightBlue());
}

void TopMenuBar::changeColor(const gfx::Color& color)
{
    if (m_headerLabel)
        m_headerLabel->setTextColor(color);
    if (m_button)
        m_button->setColorToUse(color);
}

// Needs both the title and the back arrow, and does nothing if either is absent.
void TopMenuBar::shiftHeaderleft()
{
    if (!m_headerLabel || !m_button)
        return;
    auto& label = *m_headerLabel;
    setX(label, rightX(*m_button) + 20);
    // Leaves 60 points free at the right, where a pinned button sits. With the arrow ending at 50
    // in a bar 800 wide, the title starts at 70 and is 670 wide, ending at 740.
    setWidth(label, width(*this) - x(label) - 60);
    label.setTextAlignment(gfx::TextAlignment::left);
    label.setTextColor(shell::isOrvane() ? offWhite() : gfx::Color::black());
    setKerning(label, 1);
}

std::shared_ptr<BottomMenu> BottomMenu::create(const std::string& title)
{
    return makeTitled<BottomMenu>(title);
}

// Replaces the title bar's set-up rather than adding to it, so there is no back arrow and no
// delayed fade. The header label is stored without being added to the bar here; the title is shown
// by the button.
void BottomMenu::setUp(const std::string& title)
{
    setHeaderLabel(StandardLabel::create(gfx::Rect(0, 0, width(*this) / 2, 20), 14, title));
    // An empty title gives a bar without a done button or dividers, and m_doneButton stays null.
    if (title.empty())
        return;
    m_doneButton = StandardButton::create(gfx::Rect(0, 0, 80, height(*this)), title);
    m_doneButton->setTitleColor(appColor(), ui::controlStateNormal);
    m_doneButton->setTitleColor(dirtyOrange(), ui::controlStateHighlighted);
    setCenterX(*m_doneButton, width(*this) / 2);
    // Held weakly for the same reason as in tellDelegate(): the bar owns the button that keeps the
    // closure.
    std::weak_ptr<BottomMenu> weak = std::static_pointer_cast<BottomMenu>(shared_from_this());
    m_doneButton->setDidTouchUpInside([weak] {
        auto bar = weak.lock();
        if (bar && bar->bottomBarProtocol)
            bar->bottomBarProtocol->doneWasTouched();
    });
    addSubview(m_doneButton);
    if (shell::isOrvane()) {
        // The dividers start at the button's two edges: in a bar 1000 wide the 80-point button
        // runs from 460 to 540, and the lines stand at 540 and 460.
        addSubview(VerticalDivider::create(gfx::Rect(rightX(*m_doneButton), 0, 2, 37)));
        addSubview(VerticalDivider::create(gfx::Rect(x(*m_doneButton), 0, 2, 37)));
    }
}

void BottomMenu::addButton(const std::string& title)
{
    m_addButton = SimpleMenuButton::create(qFrame({ 30, 30 }), SimpleButtonType::addButton);
    setCenterY(*m_addButton, height(*this) / 2);
    addSubview(m_addButton);
    setX(*m_addButton, safeMargin());
    auto caption = StandardLabel::create(gfx::Rect(0, 0, 200, height(*this)), 12, title);
    addSubview(caption);
    // Shrinks the caption to its text first, because the centring that follows depends on the
    // final height.
    caption->sizeToFit();
    setCenterY(*caption, height(*this) / 2);
    setX(*caption, rightX(*m_addButton) + 10);
    if (shell::isDravon())
        caption->setTextColor(gfx::Color::black());
}

// The frame's width does not affect the lines, which always take the first two points from the
// left.
VerticalDivider::VerticalDivider(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<VerticalDivider> VerticalDivider::create(gfx::Rect frame)
{
    std::shared_ptr<VerticalDivider> divider(new VerticalDivider(frame));
    divider->setBackgroundColor(gfx::Color::clear());
    // Read once, so resizing the divider later does not lengthen its lines through this code.
    double lineHeight = frame.height();
    auto dark = ui::View::create(gfx::Rect(0, 0, 1, lineHeight));
    dark->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.6));
    auto light = ui::View::create(gfx::Rect(1, 0, 1, lineHeight));
    light->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::white(), 0.05));
    divider->addSubview(dark);
    divider->addSubview(light);
    return divider;
}

}
