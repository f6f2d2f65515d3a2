/*
 * Builds a modal card over a dimmed backdrop, places its content and buttons, and turns taps and
 * drags into dismissals. loadView creates the views once and hands layoutCard to the root view as
 * a callback; since the labels, card and overlay exist only from then on, the accessors load the
 * view first. layoutCard computes each frame afresh from the options, the buttons and
 * m_dragOffset, so a drag only changes that offset and lays out again. A backdrop tap, a button
 * and a drag all set m_closing before calling dismiss, which keeps a second input from dismissing
 * twice, and viewWillAppear clears it.
 */
#include "platform/ui/PopupDialog.h"

#include "platform/ui/Animation.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/ControllerView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupDialogAppearance.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {
// Kept free on each side of the card: a 320-point-wide window gets a card of 280 points, not the
// preferred 340.
constexpr double windowMargin = 20;
constexpr double textPadding = 15;
constexpr double separator = 1;
constexpr double dismissDrag = 100;
constexpr double dismissFlick = 1000; // Points per second downwards.
constexpr double appearDuration = 0.3;
}

std::shared_ptr<PopupDialog> PopupDialog::create(std::string title, std::string message, Options options)
{
    return std::shared_ptr<PopupDialog>(new PopupDialog(std::move(title), std::move(message), nullptr, options));
}

std::shared_ptr<PopupDialog> PopupDialog::create(std::shared_ptr<ViewController> content, Options options)
{
    auto dialog = std::shared_ptr<PopupDialog>(new PopupDialog({}, {}, content, options));
    // With null content the dialog falls back to the title-and-message form, here with both texts
    // empty.
    if (content)
        dialog->addChild(content);
    return dialog;
}

PopupDialog::PopupDialog(
    std::string title, std::string message, std::shared_ptr<ViewController> content, Options options)
    : m_title(std::move(title))
    , m_message(std::move(message))
    , m_content(std::move(content))
    , m_options(options)
{
    setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
}

void PopupDialog::loadView()
{
    ViewController::loadView();
    auto frame = viewIfLoaded()->frame();
    // The callbacks below hold the dialog weakly: it owns the views that own them, so a strong
    // capture would form a cycle and neither would be freed.
    std::weak_ptr<PopupDialog> weakSelf = std::static_pointer_cast<PopupDialog>(shared_from_this());
    auto root = ControllerView::create(frame, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->layoutCard();
    });

    // The look is read when the view loads, so changes made to the defaults after that do not
    // restyle this dialog's card.
    const auto& look = PopupDialogAppearance::defaults();
    if (look.backdropBlurRadius > 0) {
        auto blur = BlurView::create(frame, BlurStyle::dark);
        blur->setRadius(look.backdropBlurRadius);
        blur->setAutoresizingMask(flexibleWidth | flexibleHeight);
        root->addSubview(blur);
        m_backdropBlur = blur;
    }
    m_overlay = View::create(frame);
    m_overlay->setBackgroundColor(look.backdropColor.withAlpha(look.backdropOpacity));
    m_overlay->setAutoresizingMask(flexibleWidth | flexibleHeight);
    // The tap sits on the overlay and not on the root: the card is a sibling in front of it, so a
    // tap on the card does not count as one outside.
    auto tap = TapGestureRecognizer::create();
    tap->addAction([weakSelf](GestureRecognizer&) {
        auto self = weakSelf.lock();
        // The option is read when the tap comes, so setTapOutsideDismisses also works on a dialog
        // already on screen.
        if (self && self->m_options.tapOutsideDismisses && !self->m_closing) {
            self->m_closing = true;
            self->dismiss(true);
        }
    });
    m_overlay->addGestureRecognizer(tap);
    root->addSubview(m_overlay);

    if (look.shadowOpacity > 0) {
        // The card clips its content to its corners, so a plain view of its shape casts the shadow.
        m_cardShadow = View::create();
        m_cardShadow->setBackgroundColor(look.backgroundColor);
        m_cardShadow->setCornerRadius(look.cornerRadius);
        m_cardShadow->setShadow({ look.shadowColor, look.shadowOpacity, look.shadowRadius,
            { look.shadowOffset.width, look.shadowOffset.height }, std::nullopt });
        root->addSubview(m_cardShadow);
    }
    m_card = View::create();
    m_card->setBackgroundColor(look.backgroundColor);
    m_card->setCornerRadius(look.cornerRadius);
    m_card->setClipsToBounds(true);
    root->addSubview(m_card);

    if (m_content) {
        m_contentView = m_content->view();
    } else {
        m_contentView = View::create();
        m_titleLabel = Label::create();
        m_titleLabel->setText(m_title);
        m_titleLabel->setFont(look.titleFont);
        m_titleLabel->setTextColor(look.titleColor);
        m_titleLabel->setTextAlignment(gfx::TextAlignment::center);
        m_titleLabel->setNumberOfLines(0);
        m_messageLabel = Label::create();
        m_messageLabel->setText(m_message);
        m_messageLabel->setFont(look.messageFont);
        m_messageLabel->setTextColor(look.messageColor);
        m_messageLabel->setTextAlignment(gfx::TextAlignment::center);
        m_messageLabel->setNumberOfLines(0);
        m_contentView->addSubview(m_titleLabel);
        m_contentView->addSubview(m_messageLabel);
    }
    m_contentView->setBackgroundColor(look.contentColor);
    m_card->addSubview(m_contentView);
    // Buttons added before the view loaded have waited in m_buttons; later ones are put on the
    // card by addButton itself.
    for (auto& button : m_buttons)
        m_card->addSubview(button);

    auto pan = PanGestureRecognizer::create();
    pan->addAction([weakSelf](GestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock())
            self->panned(recognizer);
    });
    // On the root, so a drag may start on the backdrop as well as on the card.
    root->addGestureRecognizer(pan);
    setView(root);
}

std::shared_ptr<Label> PopupDialog::titleLabel()
{
    loadViewIfNeeded();
    return m_titleLabel;
}

std::shared_ptr<Label> PopupDialog::messageLabel()
{
    loadViewIfNeeded();
    return m_messageLabel;
}

std::shared_ptr<View> PopupDialog::cardView()
{
    loadViewIfNeeded();
    return m_card;
}

void PopupDialog::addButton(std::shared_ptr<PopupDialogButton> button)
{
    if (!button)
        return;
    std::weak_ptr<PopupDialog> weakSelf = std::static_pointer_cast<PopupDialog>(shared_from_this());
    // The cast holds because this action is attached to nothing but a PopupDialogButton.
    button->addAction(touchUpInside, [weakSelf](Control& control, ControlEvent) {
        if (auto self = weakSelf.lock())
            self->buttonTapped(static_cast<PopupDialogButton&>(control));
    });
    m_buttons.push_back(button);
    // A null card means the view is not loaded yet, and loadView will add the button.
    if (m_card) {
        m_card->addSubview(button);
        viewIfLoaded()->setNeedsLayout();
    }
}

void PopupDialog::addButtons(std::vector<std::shared_ptr<PopupDialogButton>> buttons)
{
    for (auto& button : buttons)
        addButton(std::move(button));
}

void PopupDialog::buttonTapped(PopupDialogButton& button)
{
    if (m_closing)
        return;
    // A copy, so moving it into dismiss leaves the button's own action in place, and an action
    // that replaces itself through setAction does not destroy the function being run.
    auto action = button.action();
    if (!button.dismissesOnTap()) {
        // Calling an empty std::function throws, and a button may have no action.
        if (action)
            action();
        return;
    }
    m_closing = true;
    dismiss(true, std::move(action));
}

double PopupDialog::contentHeight(double width) const
{
    if (m_content) {
        double fitted = m_contentView->sizeThatFits({ width, std::numeric_limits<double>::infinity() }).height;
        if (fitted > 0)
            return fitted;
        // The frame is the last resort. layoutCard sets that frame to the height returned here, so
        // repeated layouts keep the same value.
        auto preferred = m_content->preferredContentSize().height;
        return preferred > 0 ? preferred : m_contentView->frame().height();
    }
    double inner = std::max(0.0, width - 2 * textPadding);
    // Padding stands above the first text and below each one: a title 17 points high and a message
    // of 34 give 15 + 17 + 15 + 34 + 15 = 96. Empty texts add neither height nor padding.
    double height = textPadding;
    for (auto* label : { m_titleLabel.get(), m_messageLabel.get() }) {
        if (label->text().empty())
            continue;
        height += label->sizeThatFits({ inner, std::numeric_limits<double>::infinity() }).height + textPadding;
    }
    // With both texts empty the sum is only the top padding, 15, so this raises it to 30.
    return std::max(height, 2 * textPadding);
}

void PopupDialog::layoutCard()
{
    auto area = viewIfLoaded()->bounds();
    m_overlay->setFrame(area);
    double width = std::max(0.0, std::min(m_options.preferredWidth, area.width() - 2 * windowMargin));
    double content = contentHeight(width);

    if (!m_content) {
        double inner = std::max(0.0, width - 2 * textPadding);
        double y = textPadding;
        // Must step through the labels just as contentHeight does, or the texts would not fit the
        // height it returned. With a title 17 points high, the title starts at 15 and the message
        // at 15 + 17 + 15 = 47.
        for (auto* label : { m_titleLabel.get(), m_messageLabel.get() }) {
            double height = label->text().empty()
                ? 0
                : label->sizeThatFits({ inner, std::numeric_limits<double>::infinity() }).height;
            label->setFrame({ textPadding, y, inner, height });
            if (height > 0)
                y += height + textPadding;
        }
    }
    m_contentView->setFrame({ 0, 0, width, content });

    double y = content;
    // Taking fewer than two buttons here also keeps a count of zero away from the division in the
    // other branch.
    if (m_options.buttonAlignment == PopupButtonAlignment::vertical || m_buttons.size() < 2) {
        for (auto& button : m_buttons) {
            // The gap comes before each button, so the first one is also parted from the content.
            y += separator;
            button->setFrame({ 0, y, width, button->buttonHeight() });
            y += button->buttonHeight();
        }
    } else {
        double rowHeight = 0;
        for (auto& button : m_buttons)
            rowHeight = std::max(rowHeight, button->buttonHeight());
        double count = double(m_buttons.size());
        // The gaps between buttons come off the width first: two buttons on a 340-point card get
        // (340 - 1) / 2 = 169.5 points each, and the second starts at 170.5.
        double buttonWidth = (width - separator * (count - 1)) / count;
        y += separator;
        for (size_t i = 0; i < m_buttons.size(); ++i)
            m_buttons[i]->setFrame({ double(i) * (buttonWidth + separator), y, buttonWidth, rowHeight });
        y += rowHeight;
    }
    double height = std::min(y, area.height() - 2 * windowMargin);
    // The drag is added to the centred position here, so a layout that happens in mid-drag, such
    // as after a resize, does not make the card jump back.
    m_card->setFrame({ area.midX() - width / 2, area.midY() - height / 2 + m_dragOffset, width, height });
    if (m_cardShadow)
        m_cardShadow->setFrame(m_card->frame());
    if (m_backdropBlur)
        m_backdropBlur->setFrame(area);
}

void PopupDialog::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // A dialog shown a second time must accept input again and start undragged.
    m_closing = false;
    m_dragOffset = 0;
    if (!animated)
        return;
    // The height of the whole view, so the centred card starts fully beyond the bottom edge
    // (bounceUp) or the top edge (bounceDown).
    double travel = viewIfLoaded()->bounds().height();
    std::shared_ptr<BasicAnimation> entry;
    switch (m_options.transitionStyle) {
    case PopupTransitionStyle::bounceUp:
    case PopupTransitionStyle::bounceDown:
        entry = BasicAnimation::create("transform.translation.y");
        entry->from = m_options.transitionStyle == PopupTransitionStyle::bounceUp ? travel : -travel;
        entry->to = 0.0;
        entry->setTimingFunction(TimingFunction::spring(0.8));
        break;
    case PopupTransitionStyle::zoomIn:
        entry = BasicAnimation::create("transform.scale");
        entry->from = 0.1;
        entry->to = 1.0;
        entry->setTimingFunction(TimingFunction::easeOut());
        break;
    case PopupTransitionStyle::fadeIn:
        return; // The presentation fades the whole dialog in.
    }
    entry->setDuration(appearDuration);
    m_card->addAnimation(entry, "appear");
}

void PopupDialog::panned(GestureRecognizer& recognizer)
{
    auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
    if (!m_options.panDismisses || m_closing)
        return;
    auto* root = viewIfLoaded().get();
    switch (pan.state()) {
    case GestureState::began:
    case GestureState::changed:
        // Only downward movement counts: a translation of -40 leaves the card in place, one of 60
        // moves it down by 60.
        m_dragOffset = std::max(0.0, pan.translation(root).y);
        layoutCard();
        break;
    case GestureState::ended:
        // Either test is enough: a slow drag of 101 points dismisses, and so does one of 30 points
        // let go at 1200 points per second. Exactly 100 points at rest does not.
        if (m_dragOffset > dismissDrag || pan.velocity(root).y > dismissFlick) {
            m_closing = true;
            dismiss(true);
            break;
        }
        // A drag that fell short goes back the same way as a cancelled one.
        [[fallthrough]];
    case GestureState::cancelled:
    case GestureState::failed:
        // Cleared before the layout, which reads it; inside the animation the card then glides
        // back to the centre.
        m_dragOffset = 0;
        View::animate(0.2, [&] { layoutCard(); });
        break;
    case GestureState::possible:
        break;
    }
}

void PopupDialog::shake()
{
    loadViewIfNeeded();
    auto animation = KeyframeAnimation::create("transform.translation.x");
    animation->values = { -20.0, 20.0, -20.0, 20.0, -10.0, 10.0, -5.0, 5.0, 0.0 };
    animation->setDuration(0.6);
    m_card->addAnimation(animation, "shake");
}

}

namespace ui {

// Creates the shared look on the first call and returns it by reference, so a program changes the
// defaults by assigning to its fields.
PopupDialogAppearance& PopupDialogAppearance::defaults()
{
    static PopupDialogAppearance s_defaults;
    return s_defaults;
}

}
