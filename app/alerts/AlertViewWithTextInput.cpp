// The text-input alerts: the field, accepting and refusing, the layout pass and keyboard avoidance.

#include "app/alerts/AlertViewWithTextInput.h"
#include "app/alerts/WideAlertViewWithTextInput.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/CustomTextField.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

void AlertViewWithTextInput::observeKeyboard()
{
    // The observer holds the alert weakly, so being registered does not keep a dismissed alert
    // alive.
    auto weak = weakSelf<AlertViewWithTextInput>();
    m_keyboardObservation = pf::NotificationCenter::defaultCenter().addObserver(
        keyboardWillShowNotification, [weak](const pf::Notification& notification) {
            if (auto alert = weak.lock())
                alert->keyboardWillShow(notification);
        });
}

// The closure judges the text: true closes the alert, false shakes the box and leaves it open for
// another try. An empty closure counts as a refusal.
void AlertViewWithTextInput::check(const Closure& closure, bool replaceCommas)
{
    std::string text = m_inputLabel ? m_inputLabel->text() : std::string();
    // Some regions' decimal pads type a comma as the separator, so "1,5" reaches the closure as
    // "1.5". With other keyboards a comma is ordinary text and stays.
    if (replaceCommas && m_inputLabel && m_inputLabel->keyboardType() == ui::KeyboardType::decimalPad) {
        for (char& c : text) {
            if (c == ',')
                c = '.';
        }
    }
    if (closure && closure(text))
        close();
    else
        shake(*alertView());
}

void AlertViewWithTextInput::centerFieldUnderTitle()
{
    centerVerticallyBetween(*m_inputLabel, *headerLabel(), *buttons().front());
}

// build() has to come first, since the field is placed in the box and a subclass may derive the
// field's width from it. The vertical position is settled only at the end, between the title and
// the first button.
void AlertViewWithTextInput::buildWithClosure(
    const std::string& title, const std::vector<std::string>& buttonTitles, Closure closure)
{
    build(title, buttonTitles);
    // Registered before the field takes the focus, so that the keyboard this brings up is noticed.
    observeKeyboard();
    auto field = CustomTextField::create(gfx::Rect(0, 0, closureFieldWidth(), 30));
    m_inputLabel = field;
    field->setCenter({ width(*alertView()) / 2, field->center().y });
    alertView()->addSubview(field);
    if (shell::isOrvane()) {
        field->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.5));
        field->setTextColor(gfx::Color::white());
    } else {
        field->setBorderStyle(ui::TextBorderStyle::roundedRect);
        field->setTextColor(gfx::Color::black());
    }
    field->setFont(uiFont(shell::defaultFont(12)));
    field->becomeFirstResponder();
    // A lone button keeps its handler from build() and closes without consulting the closure. With
    // more than two, those between the first and the last get no action.
    if (buttons().size() >= 2) {
        auto weak = weakSelf<AlertViewWithTextInput>();
        buttons().front()->setDidTouchUpInside([weak, closure = std::move(closure)] {
            if (auto alert = weak.lock())
                alert->check(closure, true);
        });
        // Replaces the handler from build(): close() also ends the keyboard observation, and
        // completionHandler is not run.
        buttons().back()->setDidTouchUpInside([weak] {
            if (auto alert = weak.lock())
                alert->close();
        });
    }
    centerFieldUnderTitle();
}

void AlertViewWithTextInput::buildWithBlocks(const std::string& title, const std::vector<std::string>& buttonTitles,
    const std::string& message, ui::KeyboardType keypadType, std::vector<Closure> completionBlocks)
{
    build(title, buttonTitles);
    observeKeyboard();
    addInputLabel();
    auto weak = weakSelf<AlertViewWithTextInput>();
    for (size_t i = 0; i + 1 < buttons().size(); ++i) {
        Closure block = i < completionBlocks.size() ? completionBlocks[i] : Closure {};
        // A button without a block closes at once. Passing the empty closure to check() would
        // shake the box instead.
        if (!block) {
            buttons()[i]->setDidTouchUpInside([weak] {
                if (auto alert = weak.lock())
                    alert->close();
            });
            continue;
        }
        buttons()[i]->setDidTouchUpInside([weak, block = std::move(block)] {
            // Here commas reach the block as typed, whatever the keyboard.
            if (auto alert = weak.lock())
                alert->check(block, false);
        });
    }
    buttons().back()->setDidTouchUpInside([weak] {
        if (auto alert = weak.lock())
            alert->close();
    });
    m_inputLabel->setKeyboardType(keypadType);
    mainLabel()->setText(message);
    // Needs the message in place to fit the label. It also moves the buttons, so the field is
    // centred afterwards against the first button's final position.
    reposition();
    centerFieldUnderTitle();
}

void AlertViewWithTextInput::addInputLabel()
{
    auto field = CustomTextField::create(gfx::Rect(0, 0, 200, 30));
    m_inputLabel = field;
    field->setCenter({ width(*alertView()) / 2, field->center().y });
    alertView()->addSubview(field);
    field->setAutocorrection(false);
    field->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.5));
    field->setFont(uiFont(shell::defaultFont(14)));
    field->setTextColor(gfx::Color::white());
    field->becomeFirstResponder();
}

void AlertViewWithTextInput::close()
{
    // The observation ends before the fade, so a keyboard appearing meanwhile no longer moves the
    // closing box.
    m_keyboardObservation.remove();
    fadeOutAndRemoveSelf();
}

// Differs from the base pass by making room for the field between message and buttons. With a
// label at 60 fitted to 18 points, the 30-point field goes to 118, the button row to 168, and the
// box becomes 208 high.
void AlertViewWithTextInput::reposition()
{
    auto& label = *mainLabel();
    label.sizeToFit();
    double y = bottomY(label) + 10;
    if (height(label) > 10) {
        setTop(label, top(label) + 10);
        y = bottomY(label) + 30;
    }
    // The field is absent until a build method has added it; the buttons then follow the message
    // directly.
    if (m_inputLabel) {
        setTop(*m_inputLabel, y);
        y = bottomY(*m_inputLabel) + 20;
    }
    if (buttons().size() > 2) {
        for (auto& button : buttons()) {
            setTop(*button, y);
            y = bottomY(*button);
            addTopLine(*button);
        }
    } else {
        for (auto& button : buttons())
            setTop(*button, y);
        y += buttonHeight();
    }
    setHeight(*alertView(), y);
    centerInSuperView(*alertView());
}

void AlertViewWithTextInput::moveToPosition()
{
    std::weak_ptr<ui::TextField> field = m_inputLabel;
    // The focus is requested again after 0.8 s, the length of the spring, when the box has
    // arrived. The weak reference lets the field go if the alert is closed before that.
    delay(0.8, [field] {
        if (auto live = field.lock())
            live->becomeFirstResponder();
    });
    springIn(0.8, 0.7, 0.2);
}

void AlertViewWithTextInput::keyboardWillShow(const pf::Notification& notification)
{
    const auto* frame = notification.userInfoValue<gfx::Rect>(keyboardFrameEndUserInfoKey);
    if (!frame)
        return;
    double margin = (isIphone5() || isIphoneX()) ? 0 : 20;
    // The lowest y the box may reach above the keyboard. With a backdrop 400 high, a keyboard of
    // 200 and a margin of 20 the line is 180. A centred box 170 high ends at 285, so its top moves
    // to 10; a box already ending at or above the line stays put.
    double line = height(*this) - frame->height() - margin;
    if (line >= bottomY(*alertView()))
        return;
    auto box = alertView();
    double boxHeight = height(*box);
    ui::View::animateWithSpring(0.8, 0, 0.7, 0.2, [box, line, boxHeight] { setTop(*box, line - boxHeight); });
}

std::shared_ptr<AlertViewWithTextInput> AlertViewWithTextInput::create(
    const std::string& title, const std::vector<std::string>& buttonTitles, Closure closure)
{
    return make<AlertViewWithTextInput>(title, buttonTitles, std::move(closure));
}

std::shared_ptr<AlertViewWithTextInput> AlertViewWithTextInput::create(const std::string& title,
    const std::vector<std::string>& buttonTitles, ui::KeyboardType keypadType, Closure closure)
{
    auto alert = create(title, buttonTitles, std::move(closure));
    // Setting the type after the button actions is enough, because check() reads it at the press;
    // a decimal pad chosen here still gets its commas replaced.
    alert->m_inputLabel->setKeyboardType(keypadType);
    return alert;
}

std::shared_ptr<AlertViewWithTextInput> AlertViewWithTextInput::create(const std::string& title,
    const std::vector<std::string>& buttonTitles, const std::string& message, ui::KeyboardType keypadType,
    Closure closure)
{
    auto alert = create(title, buttonTitles, keypadType, std::move(closure));
    alert->mainLabel()->setText(message);
    // The message was set after the first build, so a second layout pass moves field and buttons
    // below it and refits the box.
    alert->reposition();
    return alert;
}

std::shared_ptr<AlertViewWithTextInput> AlertViewWithTextInput::create(const std::string& title,
    const std::vector<std::string>& buttonTitles, const std::string& message, ui::KeyboardType keypadType,
    std::vector<Closure> completionBlocks)
{
    std::shared_ptr<AlertViewWithTextInput> alert(new AlertViewWithTextInput());
    alert->buildWithBlocks(title, buttonTitles, message, keypadType, std::move(completionBlocks));
    return alert;
}

gfx::Rect WideAlertViewWithTextInput::alertRect() const
{
    // Relies on the backdrop's frame being set, as build() does before asking. A backdrop 800 wide
    // gives a box of 640 by 170.
    return gfx::Rect(0, 0, width(*this) * 0.8, 170);
}

double WideAlertViewWithTextInput::closureFieldWidth() const
{
    // Reads the finished box, so it is valid only after build(). A box 640 wide gives a 620-point
    // field, which leaves 10 points on each side once centred.
    return width(*alertView()) - 20;
}

std::shared_ptr<WideAlertViewWithTextInput> WideAlertViewWithTextInput::create(
    const std::string& title, const std::vector<std::string>& buttonTitles, Closure closure)
{
    return make<WideAlertViewWithTextInput>(title, buttonTitles, std::move(closure));
}

}
