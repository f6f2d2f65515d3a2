// The bound controls: toggles and text fields over the ui layer's switch and text field.

#include "platform/decl/Controls.h"

#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

#include <cmath>
#include <memory>

namespace decl {

namespace {

/// The binding the control writes through, replaced on every update so a control always writes to the latest.
template <class T> struct BindingSlot {
    std::shared_ptr<std::optional<Binding<T>>> binding = std::make_shared<std::optional<Binding<T>>>();
    std::shared_ptr<std::function<void()>> submit = std::make_shared<std::function<void()>>();
};

class SwitchNode : public ViewNode {
public:
    explicit SwitchNode(Binding<bool> isOn)
        : m_isOn(std::move(isOn))
    {
    }
    std::shared_ptr<ui::View> makeView(Element& element) const override
    {
        auto control = ui::Switch::create();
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
        auto& control = static_cast<ui::Switch&>(*element.uiView());
        bool on = m_isOn.get();
        if (control.isOn() != on)
            control.setOn(on, false);
        bool enabled = element.environment().get<IsEnabledKey>();
        control.setEnabled(enabled);
        control.setAlpha(enabled ? 1 : 0.5);
    }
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
        std::weak_ptr<std::optional<Binding<std::string>>> slot = element.storage<BindingSlot<std::string>>().binding;
        field->addAction(ui::editingChanged, [slot](ui::Control& sender, ui::ControlEvent) {
            if (auto binding = slot.lock(); binding && *binding)
                (*binding)->set(static_cast<ui::TextField&>(sender).text());
        });
        std::weak_ptr<std::function<void()>> submit = element.storage<BindingSlot<std::string>>().submit;
        field->addAction(ui::editingDidEndOnExit, [submit](ui::Control& sender, ui::ControlEvent) {
            sender.resignFirstResponder();
            if (auto action = submit.lock(); action && *action)
                (*action)();
        });
        return field;
    }
    void update(Element& element) const override
    {
        *element.storage<BindingSlot<std::string>>().binding = m_text;
        *element.storage<BindingSlot<std::string>>().submit = element.environment().get<SubmitKey>();
        auto& field = static_cast<ui::TextField&>(*element.uiView());
        const auto& environment = element.environment();
        field.setPlaceholder(m_placeholder);
        field.setFont(font(element));
        field.setTextColor(environment.get<ForegroundColorKey>().value_or(gfx::Color::black()));
        std::string text = m_text.get();
        if (field.text() != text)
            field.setText(std::move(text));
        field.setEnabled(environment.get<IsEnabledKey>());
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        double height = std::ceil(font(element).lineHeight()) + 8;
        double width = proposal.width && std::isfinite(*proposal.width) ? *proposal.width : 100;
        return { width, height };
    }
    void placeChildren(Element&, gfx::Size) const override { }

private:
    static gfx::Font font(Element& element)
    {
        return element.environment().get<FontKey>().value_or(gfx::Font::systemFont(17));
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

AnyView AnyView::onSubmit(std::function<void()> action) const
{
    return environment<SubmitKey>(std::move(action));
}

TextField::TextField(std::string placeholder, Binding<std::string> text)
    : AnyView(std::make_shared<TextFieldNode>(std::move(placeholder), std::move(text)))
{
}

}
