/*
 * Lays a bar of lens choices along the bottom of an overlay and writes the pick to the shared
 * settings. A lens button leads to choose(), and ADD leads through a text prompt to
 * acceptCustomMagnification(); both store the setting, run the closing closure and then fade the
 * view out. The measure button closes the chooser and hands over to the delegate, while a tap
 * beside the bar or Escape just closes it, and none of these runs the closure. Each lens button
 * wraps an IProCircle, which renews its whole look in update() when its type or colour changes.
 */
#include "app/viewfinder/IProChoiceView.h"

#include "app/alerts/AlertViewWithTextInput.h"
#include "app/animation/ViewMotion.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/NumberTexts.h"
#include "app/foundation/StringHelpers.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/ui/KeyTarget.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/ui/GestureRecognizer.h"

#include <vector>

namespace orv {

namespace {

using Settings = shell::GlobalSettingsiCloud;
using shell::SupplementaryLens;

}

// Does not call build(), so the result has no bar and no handlers; the overload with a closure
// adds them.
std::shared_ptr<IProChoiceView> IProChoiceView::create(gfx::Rect frame)
{
    return std::shared_ptr<IProChoiceView>(new IProChoiceView(frame));
}

std::shared_ptr<IProChoiceView> IProChoiceView::create(gfx::Rect frame, std::function<void()> closure)
{
    auto view = create(frame);
    // An empty closure is ignored and the member keeps its default. choose() calls the member
    // without a check, and calling an empty std::function throws.
    if (closure)
        view->closingClosure = std::move(closure);
    view->build();
    return view;
}

IProChoiceView::IProChoiceView(gfx::Rect frame)
    : ui::View(frame)
{
}

void IProChoiceView::build()
{
    // The handlers below belong to views this chooser owns, so they hold it weakly to avoid a
    // cycle. shared_from_this() also means build() cannot run from the constructor.
    std::weak_ptr<IProChoiceView> weak = std::static_pointer_cast<IProChoiceView>(shared_from_this());

    // A tap anywhere outside the bar closes the chooser and changes nothing.
    auto background = ui::View::create(bounds());
    addSubview(background);
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->close();
    });
    background->addGestureRecognizer(tap);
    // Escape closes it as that tap does.
    closeOnEscape(*background, [weak] {
        if (auto self = weak.lock())
            self->close();
    });

    m_bar = ui::View::create({ 0, 0, bounds().width(), 50 });
    addSubview(m_bar);
    centerInSuperView(*m_bar);
    // Overrides the vertical half of the centring above; the horizontal half stays.
    setBottomY(*m_bar, bounds().height());
    m_bar->setBackgroundColor(universalGreyBack());

    std::vector<SupplementaryLens> choices { SupplementaryLens::none, SupplementaryLens::fishEye,
        SupplementaryLens::superWide, SupplementaryLens::wide, SupplementaryLens::telephoto };
    // A stored magnification of exactly 1.0 means there is no custom lens to offer. It is read
    // once here, so a later change shows only in a newly built chooser.
    if (Settings::customSupplementaryLens().get() != 1.0)
        choices.push_back(SupplementaryLens::custom);
    double barHeight = height(*m_bar);
    for (size_t i = 0; i < choices.size(); ++i) {
        SupplementaryLens type = choices[i];
        auto button = IProButton::create({ 0, 0, barHeight - 10, barHeight - 10 }, type);
        m_bar->addSubview(button);
        verticallyCenterInSuperView(*button);
        // The bar is 50 high, so the buttons are 40 wide and 70 apart: they start at 20, 90, 160,
        // 230 and 300, and the custom one at 370.
        setX(*button, 20 + double(i) * (barHeight + 20));
        button->setColorToUse(type == SupplementaryLens::custom ? gfx::Color::lightGray() : appColor());
        button->setDidTouchUpInside([weak, type] {
            if (auto self = weak.lock())
                self->choose(type);
        });
    }

    auto measureButton = SimpleMenuButton::create(30, SimpleButtonType::measure, [weak] {
        if (auto self = weak.lock())
            self->measure();
    });
    measureButton->setColorToUse(appColor());
    m_bar->addSubview(measureButton);
    verticallyCenterInSuperView(*measureButton);
    setRightX(*measureButton, width(*m_bar) - 20);

    auto add = StandardButton::create({ 0, 0, 80, 30 }, "ADD", darkGrey());
    makeRounded(*add);
    m_bar->addSubview(add);
    verticallyCenterInSuperView(*add);
    // Measured from the measure button's left edge, so that button must already be in its final
    // place.
    setRightX(*add, x(*measureButton) - 20);
    add->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            self->askForCustomMagnification();
    });
}

void IProChoiceView::close()
{
    fadeOutAndRemove(shared_from_this());
}

void IProChoiceView::choose(SupplementaryLens type)
{
    ORV_ASSERT_MAIN_THREAD();
    // Stored before the closure runs, so a host that reads the setting there finds the new lens.
    Settings::currentSupplimentaryLens().set(type);
    closingClosure();
    close();
}

void IProChoiceView::measure()
{
    ORV_ASSERT_MAIN_THREAD();
    // The chooser goes first, so the measuring screen opens over an overlay without it.
    close();
    // The delegate is held weakly; if it is gone, the chooser still closes and nothing else
    // happens.
    if (auto delegate = m_delegate.lock())
        delegate->customLens();
}

void IProChoiceView::askForCustomMagnification()
{
    std::weak_ptr<IProChoiceView> weak = std::static_pointer_cast<IProChoiceView>(shared_from_this());
    auto alert = AlertViewWithTextInput::create(
        "LENS ADAPTER", { "ADD", "CANCEL" }, ui::KeyboardType::decimalPad, [weak](const std::string& text) {
            auto self = weak.lock();
            // False means that the chooser is gone or the text was refused.
            return self && self->acceptCustomMagnification(text);
        });
    addSubview(alert);
}

bool IProChoiceView::acceptCustomMagnification(const std::string& text)
{
    ORV_ASSERT_MAIN_THREAD();
    auto magnification = doubleValue(text);
    // Refuses text that gives no number, as well as zero and negative values. The negated
    // comparison also catches NaN, which `<= 0` would let through. Nothing is stored and the
    // chooser stays open.
    if (!magnification || !(*magnification > 0))
        return false;
    // The magnification goes in before the switch to custom, so custom never becomes current with
    // the previous value still stored.
    Settings::customSupplementaryLens().set(*magnification);
    Settings::currentSupplimentaryLens().set(SupplementaryLens::custom);
    closingClosure();
    close();
    return true;
}

std::shared_ptr<IProButton> IProButton::create(gfx::Rect frame, SupplementaryLens type)
{
    std::shared_ptr<IProButton> button(new IProButton(frame));
    button->prepare();
    button->setBackgroundColor(gfx::Color::clear());
    // Only the width counts, which keeps the circle square: a frame of 40 by 60 gets a 40 by 40
    // circle in its middle.
    double side = frame.width();
    button->m_logoCircle = IProCircle::create({ 0, 0, side, side }, type);
    button->addSubview(button->m_logoCircle);
    centerInSuperView(*button->m_logoCircle);
    button->m_type = type;
    return button;
}

IProButton::IProButton(gfx::Rect frame)
    : StandardButton(frame)
    , m_colorToUse(appColor())
{
}

void IProButton::setColorToUse(gfx::Color color)
{
    ORV_ASSERT_MAIN_THREAD();
    m_colorToUse = color;
    // The circle is made after the constructor has run, so it can be null here; the colour is kept
    // in the member either way.
    if (m_logoCircle)
        m_logoCircle->setColorToUse(color);
}

void IProButton::setType(std::optional<SupplementaryLens> type)
{
    ORV_ASSERT_MAIN_THREAD();
    m_type = type;
    // Clearing the type leaves the circle showing the last lens, since the circle itself must have
    // one.
    if (m_logoCircle && type)
        m_logoCircle->setType(*type);
}

void IProButton::touchDownEffects()
{
    if (m_logoCircle)
        m_logoCircle->setAlpha(0.8);
    bounceIn(*this);
}

void IProButton::touchUpEffects()
{
    // Undoes the dimming of the press; the bounce is started on the press alone.
    if (m_logoCircle)
        m_logoCircle->setAlpha(1);
}

std::shared_ptr<IProCircle> IProCircle::create(gfx::Rect frame, SupplementaryLens type)
{
    std::shared_ptr<IProCircle> circle(new IProCircle(frame));
    circle->setBackgroundColor(gfx::Color::clear());
    circle->setUserInteractionEnabled(false);
    circle->m_label = StandardLabel::create(circle->bounds(), 8, gfx::TextAlignment::center);
    circle->addSubview(circle->m_label);
    circle->m_type = type;
    circle->m_colorToUse = appColor();
    // Comes last because update() uses the label, the type and the colour set above.
    circle->update();
    return circle;
}

IProCircle::IProCircle(gfx::Rect frame)
    : ui::View(frame)
{
}

void IProCircle::setType(SupplementaryLens type)
{
    ORV_ASSERT_MAIN_THREAD();
    m_type = type;
    update();
}

void IProCircle::setColorToUse(std::optional<gfx::Color> color)
{
    ORV_ASSERT_MAIN_THREAD();
    m_colorToUse = color;
    update();
}

// Rebuilds the look from the type and colour, so it can be called repeatedly without outlines
// piling up. The loop walks a copy of the subviews, because removing one changes the list, and it
// spares the label.
void IProCircle::update()
{
    ORV_ASSERT_MAIN_THREAD();
    gfx::Color color = m_colorToUse.value_or(appColor());
    // One outline at a time: an earlier dashed one is taken away before the new look goes on.
    for (auto subview : std::vector(subviews()))
        if (subview != m_label)
            subview->removeFromSuperview();
    if (m_type == SupplementaryLens::none) {
        // The solid border is not a subview, so the loop above does not take it away; without this
        // call it would stay under the dashes.
        removeBorder(*this);
        addDashedBorder(*this, true, color, 2);
    } else {
        makeCircle(*this);
        addBorder(*this, color);
    }
    m_label->setTextColor(color);
    // The magnification is read on each update: a stored 1.33 shows as "x1.33", and a later change
    // to the setting appears only at the next update.
    if (m_type == SupplementaryLens::custom)
        m_label->setText("x" + roundTo(Settings::customSupplementaryLens().get(), 2));
    else
        m_label->setText(shell::title(m_type));
}

}
