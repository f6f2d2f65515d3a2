// The message alert: construction, layout pass, entrance and closing.

#include "app/alerts/AlertView.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/PickerView.h"

namespace orv {

// The longer screen side is taken as the width, so the backdrop is laid out for a screen held
// sideways.
AlertView::AlertView()
    : ui::View(gfx::Rect(0, 0, longestLengthOfScreen(), shortestLengthOfScreen()))
{
}

gfx::Rect AlertView::alertRect() const
{
    return gfx::Rect(0, 0, 250, 170);
}

// Runs after construction rather than in the constructor: alertRect() has to reach the subclass
// override, and weakSelf() needs a shared_ptr that already owns the alert. The last title becomes
// the dismissing button. The others become action buttons without a press action, which the apply
// functions or a subclass factory install.
void AlertView::build(const std::string& title, const std::vector<std::string>& buttonTitles)
{
    ORV_ASSERT(!buttonTitles.empty(), "an alert needs at least one button title");
    setFrame(gfx::Rect(0, 0, longestLengthOfScreen(), shortestLengthOfScreen()));
    // Starts transparent for the fade-in that ends this method.
    setAlpha(0);
    bool dravon = shell::isDravon();
    gfx::Rect box = alertRect();
    double w = box.width();

    m_alertView = ui::View::create(box);
    m_alertView->setBackgroundColor(dravon ? gfx::Color::white() : darkGrey());
    addSubview(m_alertView);
    m_alertView->setCenter(centerPoint(*this));
    roundCorner(*m_alertView, 10);

    setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.4));

    m_headerLabel = StandardLabel::create(gfx::Rect(10, 20, w - 20, 20), 15, title);
    m_headerLabel->setTextAlignment(gfx::TextAlignment::center);
    m_alertView->addSubview(m_headerLabel);
    m_headerLabel->setTextColor(dravon ? gfx::Color::black() : gfx::Color::white());
    // A title too long for the box runs on and is clipped by the rounded box, not shortened.
    m_headerLabel->setLineBreakMode(gfx::LineBreakMode::byClipping);
    // Kerning widens the text, so it is set before the label is fitted; fitting changes the width,
    // so centring comes last.
    setKerning(*m_headerLabel, 3);
    m_headerLabel->sizeToFit();
    horizontallyCenterInSuperView(*m_headerLabel);

    gfx::Color buttonBack = dravon ? gfx::Color::white() : colorByChangingAlphaTo(gfx::Color::black(), 0.2);

    m_mainLabel = StandardLabel::create(gfx::Rect(20, 0, w - 40, 100), 15, std::string());
    m_mainLabel->setTextAlignment(gfx::TextAlignment::center);
    m_alertView->addSubview(m_mainLabel);
    m_mainLabel->setNumberOfLines(0);
    m_mainLabel->setTextColor(buttonGrey());
    setTop(*m_mainLabel, bottomY(*m_headerLabel) + 10);
    horizontallyCenterInSuperView(*m_mainLabel);

    auto weak = weakSelf<AlertView>();
    m_cancelButton = StandardButton::create(gfx::Rect(0, 0, w, m_buttonHeight), buttonTitles.back(), buttonBack);
    m_alertView->addSubview(m_cancelButton);
    m_cancelButton->setTitleColor(dravon ? gfx::Color::black() : buttonGrey(), ui::controlStateNormal);
    m_cancelButton->setTitleColor(gfx::Color::white(), ui::controlStateHighlighted);
    setBottomY(*m_cancelButton, height(*m_alertView));
    // The capture is weak because the alert owns the button: a strong one would form a cycle and
    // keep both alive. completionHandler is read at the press, so a caller can still assign it
    // after create(), but it must stay callable, as calling an empty std::function throws.
    m_cancelButton->setDidTouchUpInside([weak] {
        if (auto alert = weak.lock()) {
            alert->fadeOutAndRemoveSelf();
            alert->completionHandler();
        }
    });

    auto makeActionButton = [&](double buttonWidth, const std::string& buttonTitle) {
        auto button = StandardButton::create(gfx::Rect(0, 0, buttonWidth, m_buttonHeight), buttonTitle, buttonBack);
        m_alertView->addSubview(button);
        button->setTitleColor(appColor(), ui::controlStateNormal);
        button->setTitleColor(dirtyOrange(), ui::controlStateHighlighted);
        return button;
    };

    // Two buttons share one row. In a box 250 wide the action button takes x 0 to 125 and the
    // dismissing one 125 to 250. The divider is a child of the action button at x = 125, just past
    // its right edge, so it shows only while that button does not clip its subviews.
    if (buttonTitles.size() == 2) {
        auto button = makeActionButton(w / 2, buttonTitles.front());
        setBottomY(*button, height(*m_alertView));
        setWidth(*m_cancelButton, width(*button));
        setX(*m_cancelButton, rightX(*button));
        auto divider = ui::View::create(gfx::Rect(width(*button), 0, 1, height(*button)));
        divider->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), dravon ? 0.1 : 0.5));
        button->addSubview(divider);
        m_buttons.push_back(button);
    } else if (buttonTitles.size() > 2) {
        // Several actions are stacked upwards from the dismissing button. With three titles and
        // 40-point buttons its top is at 260, title 0 goes to 220 and title 1 to 180. This is
        // provisional: reposition() restacks them downwards in title order and replaces the height
        // of 300.
        setHeight(*m_alertView, 300);
        centerInSuperView(*m_alertView);
        setBottomY(*m_cancelButton, height(*m_alertView));
        double y = top(*m_cancelButton);
        for (size_t i = 0; i + 1 < buttonTitles.size(); ++i) {
            auto button = makeActionButton(w, buttonTitles[i]);
            setBottomY(*button, y);
            y = top(*button);
            m_buttons.push_back(button);
        }
    }
    // Added last, so back() is the dismissing button and front() the first action. With a single
    // title both are the same button.
    m_buttons.push_back(m_cancelButton);
    fadeIn(*this);
}

// The text has to be set before the layout pass, which fits the label to it.
void AlertView::applyMessage(const std::string& message)
{
    m_mainLabel->setText(message);
    moveToPosition();
}

void AlertView::applyCompletion(Action completion)
{
    auto weak = weakSelf<AlertView>();
    // With a single button, front() is the dismissing one. Its handler from build() is then
    // replaced, and completionHandler is not run.
    m_buttons.front()->setDidTouchUpInside([weak, completion = std::move(completion)] {
        if (completion)
            completion();
        if (auto alert = weak.lock())
            alert->fadeOutAndRemoveSelf();
    });
    moveToPosition();
}

void AlertView::applyCompletionBlocks(std::vector<Action> completionBlocks)
{
    auto weak = weakSelf<AlertView>();
    // The last button is left out and keeps its handler from build(). With three buttons and one
    // block, button 0 runs the block and button 1 only closes. Comparing i + 1 avoids subtracting
    // from an unsigned size.
    for (size_t i = 0; i + 1 < m_buttons.size(); ++i) {
        Action block = i < completionBlocks.size() ? completionBlocks[i] : Action {};
        m_buttons[i]->setDidTouchUpInside([weak, block = std::move(block)] {
            if (block)
                block();
            if (auto alert = weak.lock())
                alert->fadeOutAndRemoveSelf();
        });
    }
    moveToPosition();
}

void AlertView::fadeOutAndRemoveSelf()
{
    // The alert must be owned by a shared_ptr here, otherwise shared_from_this() throws.
    fadeOutAndRemove(shared_from_this());
}

std::shared_ptr<ui::PickerView> AlertView::addWheel(const std::shared_ptr<ui::PickerViewDelegate>& delegate)
{
    auto wheel = ui::PickerView::create(gfx::Rect(0, bottomY(*m_headerLabel) + 10, width(*m_alertView), 220));
    m_alertView->addSubview(wheel);
    wheel->delegate = delegate;
    // The delegate supplies the rows, so its data must be in place before this method is called.
    wheel->reloadAllComponents();
    return wheel;
}

gfx::AttributedString AlertView::wheelRowTitle(const std::string& text)
{
    gfx::TextAttributes attributes;
    attributes.font = uiFont(shell::defaultFont(15));
    attributes.foregroundColor = gfx::Color::white();
    return gfx::AttributedString(text, attributes);
}

void AlertView::addTopLine(ui::View& button)
{
    auto line = ui::View::create(gfx::Rect(0, 0, width(button), 1));
    line->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.1));
    button.addSubview(line);
}

// Works from the top down, starting at the label's current top. For a label at 60 that fits to 18
// points, the top moves to 70, the button row goes to 118 and the box becomes 158 high. A label of
// 10 points or less, as for an empty message, gets no extra spacing.
void AlertView::reposition()
{
    m_mainLabel->sizeToFit();
    horizontallyCenterInSuperView(*m_mainLabel);
    double y = bottomY(*m_mainLabel) + 10;
    if (height(*m_mainLabel) > 10) {
        setTop(*m_mainLabel, top(*m_mainLabel) + 10);
        y = bottomY(*m_mainLabel) + 30;
    }
    if (m_buttons.size() <= 2) {
        // One or two buttons stand side by side at the same height, so y advances by one button
        // height only.
        for (auto& button : m_buttons)
            setTop(*button, y);
        y += m_buttonHeight;
    } else {
        for (auto& button : m_buttons) {
            setTop(*button, y);
            y = bottomY(*button);
            addTopLine(*button);
        }
    }
    setHeight(*m_alertView, y);
    // The new height shifts the middle of the box, so it is centred again; springIn() later takes
    // this centre as its target.
    centerInSuperView(*m_alertView);
}

void AlertView::springIn(double duration, double dampingRatio, double initialVelocity)
{
    // The resting centre is read before the box is moved away; read afterwards, it would be the
    // place below the edge.
    gfx::Point center = m_alertView->center();
    setTop(*m_alertView, height(*this));
    auto box = m_alertView;
    // The closure holds the box and not the alert, so the animation does not prolong the alert's
    // life.
    ui::View::animateWithSpring(duration, 0, dampingRatio, initialVelocity, [box, center] { box->setCenter(center); });
}

void AlertView::moveToPosition()
{
    // Layout comes first because the spring returns the box to the centre it has when springIn()
    // is called.
    reposition();
    springIn(1, 0.5, 0.9);
}

std::shared_ptr<AlertView> AlertView::create(
    const std::string& title, const std::vector<std::string>& buttonTitles, const std::string& message)
{
    // The constructor is protected, so std::make_shared cannot reach it. The pointer must exist
    // before build(), which takes weak references to the alert.
    std::shared_ptr<AlertView> alert(new AlertView());
    alert->build(title, buttonTitles);
    alert->applyMessage(message);
    return alert;
}

std::shared_ptr<AlertView> AlertView::create(const std::string& title, const std::vector<std::string>& buttonTitles,
    const std::string& message, Action completion)
{
    auto alert = create(title, buttonTitles, message);
    alert->applyCompletion(std::move(completion));
    return alert;
}

std::shared_ptr<AlertView> AlertView::create(const std::string& title, const std::vector<std::string>& buttonTitles,
    const std::string& message, std::vector<Action> completionBlocks)
{
    auto alert = create(title, buttonTitles, message);
    alert->applyCompletionBlocks(std::move(completionBlocks));
    return alert;
}

}
