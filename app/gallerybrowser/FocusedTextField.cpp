// The text field of the name and number sheets, with its focus flag.

#include "app/gallerybrowser/FocusedTextField.h"

#include "platform/decl/Context.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <optional>

namespace orv {

namespace {

// What the field's actions reach: the bindings of the latest description.
struct FieldBindings {
    // Optional because the slot is created empty, before `body` fills in the bindings.
    std::optional<decl::Binding<std::string>> text;
    std::optional<decl::Binding<bool>> focused;
    /// The flag as the last update saw it: focus follows its changes only, so fields sharing one flag don't take
    /// the keyboard from each other at every update.
    bool wantedFocus { false };
};

}

decl::AnyView FocusedTextField::body(decl::Context& context) const
{
    auto slot = *context.state(std::make_shared<FieldBindings>());
    // Refreshed on each run of `body`: the field's actions are added once, when it is made, and
    // reach the current bindings through this slot instead of keeping the first ones.
    slot->text = text;
    slot->focused = focused;
    // The actions hold the slot weakly, so a field that outlives it does nothing when edited.
    std::weak_ptr<FieldBindings> weak = slot;
    auto make = [weak] {
        auto field = ui::TextField::create(gfx::Rect(0, 0, 100, 30));
        field->addAction(ui::editingChanged, [weak](ui::Control& sender, ui::ControlEvent) {
            if (auto bindings = weak.lock(); bindings && bindings->text)
                bindings->text->set(static_cast<ui::TextField&>(sender).text());
        });
        field->addAction(ui::editingDidBegin, [weak](ui::Control&, ui::ControlEvent) {
            // Reports a field that was tapped directly. The test for false avoids setting a flag
            // that is already up.
            if (auto bindings = weak.lock(); bindings && bindings->focused && !bindings->focused->get())
                bindings->focused->set(true);
        });
        // The return key gives up the keyboard.
        field->addAction(ui::editingDidEndOnExit, [](ui::Control& sender, ui::ControlEvent) {
            sender.resignFirstResponder();
        });
        return field;
    };
    // Copied to locals, so that the update below works from these values and doesn't refer to
    // `this`.
    std::string placeholderText = placeholder;
    std::string current = text.get();
    bool wantsFocus = focused.get();
    bool numbers = numberPad;
    return decl::ViewRepresentable::of<ui::TextField>(make,
        [slot, placeholderText, current, wantsFocus, numbers](
            ui::TextField& field, const decl::EnvironmentValues& environment) {
            field.setPlaceholder(placeholderText);
            field.setKeyboardType(numbers ? ui::KeyboardType::numbersAndPunctuation : ui::KeyboardType::standard);
            // Without a font in the environment the field keeps the one it has, whereas a missing
            // colour falls back to black.
            if (auto font = environment.get<decl::FontKey>())
                field.setFont(*font);
            field.setTextColor(environment.get<decl::ForegroundColorKey>().value_or(gfx::Color::black()));
            // Text just typed comes back equal through the binding, so the field isn't written to
            // in the middle of an edit.
            if (field.text() != current)
                field.setText(current);
            // The remembered flag starts as false, so a field whose flag is true from the start
            // takes the keyboard at its first update; a second update with true changes nothing.
            // After a tap the flag does change, but the field already has the keyboard and is left
            // alone.
            bool changed = wantsFocus != slot->wantedFocus;
            slot->wantedFocus = wantsFocus;
            if (changed && wantsFocus && !field.isFirstResponder())
                field.becomeFirstResponder();
            else if (changed && !wantsFocus && field.isFirstResponder())
                field.resignFirstResponder();
        })
        .frame(std::nullopt, 30);
}

}
