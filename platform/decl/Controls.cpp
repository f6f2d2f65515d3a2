// The bound controls: toggles and text fields over the ui layer's switch and text field.

#include "platform/decl/Controls.h"

#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/Focus.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <memory>
#include <unordered_map>

namespace decl {

namespace {

/// The binding the control writes through, replaced on every update so a control always writes to the latest.
template <class T> struct BindingSlot {
    // The event handlers hold a weak pointer to this optional, so update assigns through the
    // pointer and never replaces the pointer itself; a new allocation here would leave the
    // handlers with an expired slot.
    std::shared_ptr<std::optional<Binding<T>>> binding = std::make_shared<std::optional<Binding<T>>>();
    // Empty until the first update stores an action, so the handler tests the function before
    // calling it.
    std::shared_ptr<std::function<void()>> submit = std::make_shared<std::function<void()>>();
};

/// The focus state a text field is bound to, if any, replaced on every update.
using FocusSlot = std::optional<Binding<bool>>;

/// The focus slots of the text fields on screen, by their ui field, so a field can tell whether the field being
/// edited shares its focus state. Main thread only.
std::unordered_map<const ui::View*, std::weak_ptr<FocusSlot>>& focusSlots()
{
    // The raw keys are only compared, never dereferenced, and the weak values leave ownership of
    // each slot with its field's storage.
    static std::unordered_map<const ui::View*, std::weak_ptr<FocusSlot>> slots;
    return slots;
}

/// True when the field being edited in the field's window is bound to the same focus state.
bool focusHeldBySibling(const ui::View& field, const Binding<bool>& focus)
{
    // Without an identity two bindings cannot be matched, and without a window there is no
    // responder to ask. Both cases answer false, which leaves the field free to take focus.
    if (!focus.identity() || !field.window())
        return false;
    auto responder = field.window()->firstResponder();
    if (!responder)
        return false;
    // The responder may be some other kind of view, which has no entry here and so counts as no
    // sibling.
    auto it = focusSlots().find(responder.get());
    if (it == focusSlots().end())
        return false;
    auto slot = it->second.lock();
    // Compares the binding the other field stored at its last update; an expired slot or a field
    // without a focus binding gives false.
    return slot && *slot && (*slot)->identity() == focus.identity();
}

ui::ReturnKeyType returnKeyType(SubmitLabel label)
{
    switch (label) {
    case SubmitLabel::returnKey:
        return ui::ReturnKeyType::defaultKey;
    case SubmitLabel::done:
        return ui::ReturnKeyType::done;
    case SubmitLabel::go:
        return ui::ReturnKeyType::go;
    case SubmitLabel::next:
        return ui::ReturnKeyType::next;
    case SubmitLabel::search:
        return ui::ReturnKeyType::search;
    case SubmitLabel::send:
        return ui::ReturnKeyType::send;
    }
    // Reached only by a value outside the labels listed above.
    return ui::ReturnKeyType::defaultKey;
}

/// Keeps a field's entry in the table of focus slots for as long as the field's element lives.
struct FocusRegistration {
    // Null until makeView fills it in, in which case the destructor has nothing to erase.
    const ui::View* field = nullptr;
    // Allocated together with the registration, so makeView can hand out weak pointers to it
    // before any update has put a binding inside.
    std::shared_ptr<FocusSlot> slot = std::make_shared<FocusSlot>();
    FocusRegistration() = default;
    // With a copy, the first of the two to be destroyed would erase the entry the other still
    // relies on.
    FocusRegistration(const FocusRegistration&) = delete;
    FocusRegistration& operator=(const FocusRegistration&) = delete;
    ~FocusRegistration()
    {
        if (field)
            focusSlots().erase(field);
    }
};

/// What a text field's element keeps: its binding, submit action and focus state.
struct TextFieldStorage : BindingSlot<std::string> {
    // Holds the one lasting strong reference to the focus slot, so destroying the storage both
    // removes the table entry and silences the field's focus handlers.
    FocusRegistration focus;
};

// Toggle builds a new node each time it is constructed, and the methods here are const, so what
// must outlast a node is kept in the element's storage.
class SwitchNode : public ViewNode {
public:
    explicit SwitchNode(Binding<bool> isOn)
        : m_isOn(std::move(isOn))
    {
    }
    std::shared_ptr<ui::View> makeView(Element& element) const override
    {
        auto control = ui::Switch::create();
        // Weak, so the control's action does not keep the storage alive; once the storage is gone
        // a flip does nothing.
        std::weak_ptr<std::optional<Binding<bool>>> slot = element.storage<BindingSlot<bool>>().binding;
        control->addAction(ui::valueChanged, [slot](ui::Control& sender, ui::ControlEvent) {
            if (auto binding = slot.lock(); binding && *binding)
                (*binding)->set(static_cast<ui::Switch&>(sender).isOn());
        });
        return control;
    }
    void update(Element& element) const override
    {
        *element.storage<BindingSlot<bool>>().binding = m_isOn;
        // The cast relies on the element's view being the one makeView returned.
        auto& control = static_cast<ui::Switch&>(*element.uiView());
        bool on = m_isOn.get();
        // After the user flips the switch and the binding takes the value, the two already agree
        // and the control is left alone. If the binding kept its old value, this puts the switch
        // back.
        if (control.isOn() != on)
            control.setOn(on, false);
        bool enabled = element.environment().get<IsEnabledKey>();
        control.setEnabled(enabled);
        // Both values are written each time, so a control that was dimmed returns to full opacity
        // when enabled again.
        control.setAlpha(enabled ? 1 : 0.5);
    }
    bool sizeVaries(const Element&) const override { return true; }
    // The proposal is ignored: the switch keeps its own size, and the spacer in Toggle takes up
    // the remaining width.
    gfx::Size sizeThatFits(Element& element, ProposedSize) const override { return element.uiView()->sizeThatFits({}); }
    void placeChildren(Element&, gfx::Size) const override { }

private:
    Binding<bool> m_isOn;
};

class TextFieldNode : public ViewNode {
public:
    TextFieldNode(std::string placeholder, Binding<std::string> text)
        : m_placeholder(std::move(placeholder))
        , m_text(std::move(text))
    {
    }
    std::shared_ptr<ui::View> makeView(Element& element) const override
    {
        auto field = ui::TextField::create();
        std::weak_ptr<std::optional<Binding<std::string>>> slot = element.storage<TextFieldStorage>().binding;
        field->addAction(ui::editingChanged, [slot](ui::Control& sender, ui::ControlEvent) {
            if (auto binding = slot.lock(); binding && *binding)
                (*binding)->set(static_cast<ui::TextField&>(sender).text());
        });
        std::weak_ptr<std::function<void()>> submit = element.storage<TextFieldStorage>().submit;
        field->addAction(ui::editingDidEndOnExit, [submit](ui::Control& sender, ui::ControlEvent) {
            // Editing is given up before the action runs, so focus that the action moves elsewhere
            // is not undone by this call.
            sender.resignFirstResponder();
            if (auto action = submit.lock(); action && *action)
                (*action)();
        });
        auto& registration = element.storage<TextFieldStorage>().focus;
        // The destructor of the registration erases by this pointer; left null, the table entry
        // would stay behind.
        registration.field = field.get();
        focusSlots()[field.get()] = registration.slot;
        std::weak_ptr<FocusSlot> focus = registration.slot;
        // Writes only a real change. When update focuses the field because the binding is true,
        // the begin event arrives here with true, finds the same value and sets nothing.
        auto write = [focus](bool focused) {
            auto slot = focus.lock();
            if (slot && *slot && (*slot)->get() != focused)
                (*slot)->set(focused);
        };
        field->addAction(ui::editingDidBegin, [write](ui::Control&, ui::ControlEvent) { write(true); });
        // Editing moving to another field of the same focus state writes false, then true: one update, focused.
        field->addAction(ui::editingDidEnd, [write](ui::Control&, ui::ControlEvent) { write(false); });
        return field;
    }
    void update(Element& element) const override
    {
        *element.storage<TextFieldStorage>().binding = m_text;
        *element.storage<TextFieldStorage>().submit = element.environment().get<SubmitKey>();
        auto& field = static_cast<ui::TextField&>(*element.uiView());
        const auto& environment = element.environment();
        field.setPlaceholder(m_placeholder);
        field.setFont(font(element));
        field.setTextColor(environment.get<ForegroundColorKey>().value_or(gfx::Color::black()));
        std::string text = m_text.get();
        // Also brings in changes made on the way through the binding: if "ab" was stored as "AB",
        // the field still shows "ab" and is rewritten.
        if (field.text() != text)
            field.setText(std::move(text));
        field.setEnabled(environment.get<IsEnabledKey>());
        field.setReturnKeyType(returnKeyType(environment.get<SubmitLabelKey>()));
        // Each type is set explicitly, the standard one included, so a field returns to it when
        // the environment changes back.
        switch (environment.get<KeyboardTypeKey>()) {
        case KeyboardType::standard:
            field.setKeyboardType(ui::KeyboardType::standard);
            break;
        case KeyboardType::numbersAndPunctuation:
            field.setKeyboardType(ui::KeyboardType::numbersAndPunctuation);
            break;
        case KeyboardType::decimalPad:
            field.setKeyboardType(ui::KeyboardType::decimalPad);
            break;
        }
        // Comes last, so that the field has its text, enabled state and keyboard type before it
        // may become first responder.
        updateFocus(element, field);
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        // Rounded up before the margin is added: a line height of 20.3 gives 21 + 8 = 29.
        double height = std::ceil(font(element).lineHeight()) + 8;
        // A missing or infinite proposal falls back to 100, since the field has no natural width
        // of its own here.
        double width = proposal.width && std::isfinite(*proposal.width) ? *proposal.width : 100;
        return { width, height };
    }
    void placeChildren(Element&, gfx::Size) const override { }

private:
    // Shared by update and sizeThatFits, so the height measured belongs to the font that is drawn.
    static gfx::Font font(Element& element)
    {
        return element.environment().get<FontKey>().value_or(gfx::Font::systemFont(17));
    }
    // Brings the field's responder state in line with the binding; the opposite direction is
    // handled by the write closure in makeView.
    static void updateFocus(Element& element, ui::TextField& field)
    {
        auto& slot = *element.storage<TextFieldStorage>().focus.slot;
        // Assigned through a reference to the shared slot, so the event handlers and the sibling
        // check see the new binding at once.
        slot = element.environment().get<FocusBindingKey>();
        // With no focus binding the field is left as it is, so a user's editing is not interrupted
        // by updates.
        if (!slot)
            return;
        bool wanted = slot->get();
        // Two fields bound to one focus state both read true. If the user edits the second,
        // updating the first must not pull the focus back, hence the sibling check.
        if (wanted && !field.isFirstResponder() && !focusHeldBySibling(field, *slot))
            field.becomeFirstResponder();
        else if (!wanted && field.isFirstResponder())
            field.resignFirstResponder();
    }

    std::string m_placeholder;
    Binding<std::string> m_text;
};

}

Toggle::Toggle(AnyView label, Binding<bool> isOn)
    : AnyView(HStack({ std::move(label), Spacer(), AnyView(std::make_shared<SwitchNode>(std::move(isOn))) }))
{
}

Toggle::Toggle(std::string title, Binding<bool> isOn)
    : Toggle(Text(std::move(title)), std::move(isOn))
{
}

// The action travels through the environment: a text field inside picks it up in its update, which
// copies it into the slot its Return handler reads.
AnyView AnyView::onSubmit(std::function<void()> action) const
{
    return environment<SubmitKey>(std::move(action));
}

// The field inside reads this in updateFocus, and its editing events write back through the same
// binding.
AnyView AnyView::focused(Binding<bool> isFocused) const
{
    return environment<FocusBindingKey>(std::move(isFocused));
}

AnyView AnyView::submitLabel(SubmitLabel label) const
{
    return environment<SubmitLabelKey>(label);
}

AnyView AnyView::keyboardType(KeyboardType type) const
{
    return environment<KeyboardTypeKey>(type);
}

TextField::TextField(std::string placeholder, Binding<std::string> text)
    : AnyView(std::make_shared<TextFieldNode>(std::move(placeholder), std::move(text)))
{
}

}
