// MultiLineText: the bar, the text field, DONE and the keyboard's height.

#include "app/storyboard/MultiLineText.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/ui/GestureRecognizer.h"

namespace orv {

// Lays a dimmed tap area under a bar that holds the growing text field and the button. The
// factories construct the entry and then call build, which wires its callbacks through a weak
// pointer because the entry owns the views that hold them. Height reports from the field and
// keyboard reports both end in reposition, which works from the field's height and
// m_keyboardHeight. The button closes through done, while a tap outside the bar fades the entry
// out directly.
MultiLineText::MultiLineText(gfx::Rect frame, std::function<void(const std::string&)> completion)
    : View(frame)
    , m_completionHandler(std::move(completion))
{
}

std::shared_ptr<MultiLineText> MultiLineText::create(
    gfx::Rect frame, std::function<void(const std::string&)> completion)
{
    auto entry = std::shared_ptr<MultiLineText>(new MultiLineText(frame, std::move(completion)));
    // build calls shared_from_this, which needs a shared_ptr that already owns the object, so this
    // cannot move into the constructor.
    entry->build();
    return entry;
}

std::shared_ptr<MultiLineText> MultiLineText::create(
    gfx::Rect frame, const std::string& initialText, std::function<void(const std::string&)> completion)
{
    auto entry = create(frame, std::move(completion));
    // Setting the text refits the field, and its height report runs reposition, so the bar already
    // suits a long initial text.
    entry->m_growingTextField->textView()->setText(initialText);
    entry->m_growingTextField->becomeFirstResponder();
    return entry;
}

void MultiLineText::build()
{
    double w = width(*this);
    double h = height(*this);
    std::weak_ptr<MultiLineText> weak = std::static_pointer_cast<MultiLineText>(shared_from_this());
    setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.6));

    m_tapView = ui::View::create({ 0, 0, w, h });
    m_tapView->setBackgroundColor(gfx::Color::clear());
    m_tapView->addGestureRecognizer(gestureRecognizer<ui::TapGestureRecognizer>([weak](ui::TapGestureRecognizer&) {
        if (auto entry = weak.lock())
            fadeOutAndRemove(entry);
    }));
    addSubview(m_tapView);

    m_holderView = ui::View::create({ 0, 0, w, 60 });
    m_holderView->setBackgroundColor(universalGreyBack());
    addSubview(m_holderView);
    setBottomY(*m_holderView, h);

    bool notch = isIphoneX();
    // The button takes the 80 points that end at w - 20. For w = 800 it spans 700 to 780, and the
    // field spans 20 to 680, or 60 to 660 with a notch. Changing one width or margin means
    // checking the others.
    m_growingTextField = NextGrowingTextView::create({ 0, 0, notch ? w - 200 : w - 140, 36 });
    auto& inner = *m_growingTextField->textView();
    inner.setFont(uiFont(shell::defaultFont(15)));
    m_growingTextField->delegates().willChangeHeight = [](double) {};
    m_growingTextField->delegates().didChangeHeight = [weak](double) {
        if (auto entry = weak.lock())
            entry->reposition();
    };
    setX(*m_growingTextField, notch ? 60 : 20);
    m_holderView->addSubview(m_growingTextField);
    m_growingTextField->setCornerRadius(4);
    m_growingTextField->setBackgroundColor(gfx::Color::darkGray());
    inner.setTextColor(gfx::Color::white());
    inner.setTextContainerInset({ 10, 10, 4, 10 });
    gfx::TextAttributes placeholder;
    placeholder.font = inner.font();
    placeholder.foregroundColor = gfx::Color::gray();
    m_growingTextField->setPlaceholderAttributedText(gfx::AttributedString("Type your text here", placeholder));

    m_saveButton = StandardButton::create({ 0, 0, 80, 30 }, "DONE", appColor());
    m_holderView->addSubview(m_saveButton);
    m_saveButton->setDidTouchUpInside([weak] {
        if (auto entry = weak.lock())
            entry->done();
    });
    makeRounded(*m_saveButton);
    setRightX(*m_saveButton, w - 20);

    // The bar's height must be set before the centring, which is measured against it: a field of
    // 40 gives a bar of 50 with 5 points above and below.
    setHeight(*m_holderView, height(*m_growingTextField) + 10);
    verticallyCenterInSuperView(*m_growingTextField);
    verticallyCenterInSuperView(*m_saveButton);
    setBottomY(*m_holderView, h - m_keyboardHeight);
    m_growingTextField->becomeFirstResponder();
}

// An empty text skips the completion but still closes the entry. The completion runs before the
// fade starts, so the entry is still in its parent at that time.
void MultiLineText::done()
{
    std::string text = m_growingTextField->textView()->text();
    if (!text.empty() && m_completionHandler)
        m_completionHandler(text);
    m_growingTextField->textView()->resignFirstResponder();
    fadeOutAndRemove(std::static_pointer_cast<ui::View>(shared_from_this()));
}

void MultiLineText::keyboardWillShow(std::optional<gfx::Rect> endFrame)
{
    if (!endFrame)
        return;
    m_keyboardHeight = endFrame->height();
    reposition();
}

void MultiLineText::keyboardWillHide(std::optional<gfx::Rect> endFrame)
{
    if (!endFrame)
        return;
    m_keyboardHeight = 0;
    reposition();
}

void MultiLineText::reposition()
{
    // The inset change in build already causes a height report while m_saveButton is null, and
    // without this check the centring below would dereference it.
    if (!m_holderView || !m_saveButton)
        return;
    setHeight(*m_holderView, height(*m_growingTextField) + 10);
    verticallyCenterInSuperView(*m_growingTextField);
    verticallyCenterInSuperView(*m_saveButton);
    // With a view height of 375 and a keyboard of 200 the bar ends at 175, or at 195 on a notched
    // device.
    double bottom = height(*this) - m_keyboardHeight + (isIphoneX() ? 20 : 0);
    auto holder = m_holderView;
    ui::View::animate(0.25, [holder, bottom] { setBottomY(*holder, bottom); });
}

}
