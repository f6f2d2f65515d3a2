// The checking text field's tests, delegate answers and look.

#include "app/controls/CustomTextField.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"

#include "platform/core/Console.h"
#include "platform/ui/Button.h"

#include <charconv>
#include <cstdint>

namespace orv {

namespace {

// The text with one leading plus sign dropped, as the number conversions accept it.
std::string_view withoutPlus(const std::string& text)
{
    std::string_view view(text);
    // std::from_chars takes a minus sign but no plus. "+5" becomes "5", while a lone "+", "+-5"
    // and "++5" stay as they are and so fail the conversion.
    if (view.size() > 1 && view.front() == '+' && view[1] != '-' && view[1] != '+')
        view.remove_prefix(1);
    // The view points into the caller's string and must not outlive it.
    return view;
}

}

std::optional<CustomTextField::ReturnType> CustomTextField::returnTypeFromRawValue(int raw)
{
    // The cast itself checks nothing, so numbers without an enumerator are turned away here.
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<ReturnType>(raw);
}

bool CustomTextField::StringCheck(const std::string& text)
{
    return !text.empty();
}

bool CustomTextField::FloatCheck(const std::string& text)
{
    std::string_view view = withoutPlus(text);
    if (view.empty())
        return false;
    double value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // Both tests are needed: "1.5x" converts without an error but stops at the x, and a number too
    // large for a double is read to its end but reports an error. Leading spaces are refused too.
    return error == std::errc() && end == view.data() + view.size();
}

bool CustomTextField::IntCheck(const std::string& text)
{
    std::string_view view = withoutPlus(text);
    if (view.empty())
        return false;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // "3.5" stops at the point and is refused; 9223372036854775808, one above the largest 64-bit
    // value, is refused as out of range.
    return error == std::errc() && end == view.data() + view.size();
}

CustomTextField::CustomTextField(gfx::Rect frame)
    : ui::TextField(frame)
{
}

std::shared_ptr<CustomTextField> CustomTextField::create(gfx::Rect frame)
{
    std::shared_ptr<CustomTextField> field(new CustomTextField(frame));
    field->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::white(), 0.1));
    field->setTextColor(gfx::Color::white());
    return field;
}

std::shared_ptr<CustomTextField> CustomTextField::create(
    gfx::Rect frame, ReturnType returnType, std::function<void(const std::string&)> completion)
{
    auto field = create(frame);
    switch (returnType) {
    case ReturnType::float_:
        field->setKeyboardType(ui::KeyboardType::numbersAndPunctuation);
        field->checkText = FloatCheck;
        break;
    case ReturnType::string:
        field->setKeyboardType(ui::KeyboardType::standard);
        field->checkText = StringCheck;
        break;
    case ReturnType::int_:
        field->setKeyboardType(ui::KeyboardType::numbersAndPunctuation);
        field->checkText = IntCheck;
        break;
    }
    field->onCompletion = std::move(completion);
    field->becomeOwnDelegate();
    return field;
}

std::shared_ptr<CustomTextField> CustomTextField::create(
    gfx::Rect frame, Check checker, std::function<void(const std::string&)> completion)
{
    auto field = create(frame);
    field->checkText = std::move(checker);
    field->onCompletion = std::move(completion);
    field->becomeOwnDelegate();
    return field;
}

void CustomTextField::becomeOwnDelegate()
{
    // shared_from_this() needs a shared pointer that already owns the field, so the factories call
    // this after construction and the constructor cannot.
    delegate = std::static_pointer_cast<CustomTextField>(shared_from_this());
}

void CustomTextField::checkTextAndReturn()
{
    if (!checkText || !onCompletion)
        return;
    // A copy, so the receiver gets the text that was checked even if it changes the field
    // meanwhile.
    std::string current = text();
    if (!checkText(current)) {
        shake(*this);
        return;
    }
    // Calling a copy keeps the running function alive if the receiver replaces or clears
    // onCompletion.
    auto receiver = onCompletion;
    receiver(current);
    // Resigning ends editing, which checks again; the text just delivered is not delivered a second time.
    m_delivering = true;
    resignFirstResponder();
    m_delivering = false;
}

// Needs no receiver and, unlike checkTextAndReturn(), neither delivers the text nor ends editing.
std::optional<std::string> CustomTextField::checkTextAndShake()
{
    if (!checkText)
        return std::nullopt;
    if (checkText(text()))
        return text();
    shake(*this);
    return std::nullopt;
}

gfx::Rect CustomTextField::textRect(gfx::Rect bounds) const
{
    // The margins count on both sides: a 200 by 36 field leaves 180 by 20 for the text, starting
    // at 10, 8.
    return { bounds.minX() + 10, bounds.minY() + 8, bounds.width() - 20, bounds.height() - 16 };
}

gfx::Rect CustomTextField::editingRect(gfx::Rect bounds) const
{
    // The same area as at rest, so the text does not jump when editing begins.
    return textRect(bounds);
}

void CustomTextField::layoutSubviews()
{
    ui::TextField::layoutSubviews();
    // The clear button is reached by looking for buttons among the subviews. This is repeated at
    // each layout, so one that appears later is coloured as well.
    for (const auto& subview : subviews()) {
        auto* button = dynamic_cast<ui::Button*>(subview.get());
        if (!button)
            continue;
        // A template image is drawn in the tint colour, which lets the white set below show.
        if (auto image = button->image())
            button->setImage(image->asTemplate());
        button->setTintColor(gfx::Color::white());
    }
}

void CustomTextField::textFieldDidBeginEditing(ui::TextField&)
{
    if (onEditing)
        onEditing();
}

bool CustomTextField::textFieldShouldChange(ui::TextField&, ui::TextRange, const std::string&)
{
    // Runs before the change is applied, so text() still gives the old text inside the callback.
    if (onEditing)
        onEditing();
    return true;
}

void CustomTextField::textFieldDidEndEditing(ui::TextField&)
{
    pf::console("did end editing");
    // Editing that ends in another way, such as a move to another field, is checked and delivered
    // here. After Return, checkTextAndReturn() has already delivered and set the flag before
    // resigning, so this call is skipped.
    if (!m_delivering)
        checkTextAndReturn();
}

bool CustomTextField::textFieldShouldReturn(ui::TextField&)
{
    checkTextAndReturn();
    return true;
}

}
