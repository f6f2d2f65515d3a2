/*
 * Wraps a native text field or text view, depending on the number of lines, and keeps it in step
 * with two bindings. Typing and focus changes travel from the native view through a shared link
 * object into the bindings; each drawing travels the other way, with the update closure pushing
 * text, font and focus into the view. The link is refreshed before the view is built, because the
 * native view's callbacks outlive a single drawing and must not hold old bindings.
 */
#include "app/shotmetadata/MetadataTextField.h"

#include "app/controls/TextFieldClearButton.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Context.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewRepresentable.h"

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <memory>
#include <optional>

namespace orv {

namespace {

constexpr int editorLines = 3;

/// What the code-built field writes through: replaced on every update, so the field always reaches the latest
/// bindings. Kept with the element, which also keeps it alive for the field's weak delegate.
struct FieldLink : ui::TextFieldDelegate, ui::TextViewDelegate {
    // These stay empty until the first drawing fills them in, so each callback tests them before
    // use.
    std::optional<decl::Binding<std::string>> text;
    std::optional<decl::Binding<bool>> focused;
    /// Whether the box shows any text, kept as the element's state so the placeholder follows the typing.
    std::optional<decl::State<bool>> hasText;

    void setFocused(bool value)
    {
        // Writes only on a real change, so a focus event that merely confirms what the binding
        // already says causes no further write.
        if (focused && focused->get() != value)
            focused->set(value);
    }
    void textFieldDidBeginEditing(ui::TextField&) override { setFocused(true); }
    void textFieldDidEndEditing(ui::TextField&) override { setFocused(false); }
    void textViewDidBeginEditing(ui::TextView&) override { setFocused(true); }
    void textViewDidEndEditing(ui::TextView&) override { setFocused(false); }
    // Serves the multi-line box only; the one-line field reports its typing through a control
    // action instead.
    void textViewDidChange(ui::TextView& view) override
    {
        if (text)
            text->set(view.text());
        if (hasText)
            hasText->set(!view.text().empty());
    }
};

/// Gives the view the keyboard when asked and no other view of its window holds it; takes it away when not asked.
void followFocus(ui::View& view, bool wanted)
{
    // Resigns only if this view is the one holding the keyboard, so an unfocused box being updated
    // does not disturb another box.
    if (!wanted) {
        if (view.isFirstResponder())
            view.resignFirstResponder();
        return;
    }
    if (view.isFirstResponder())
        return;
    // Leaves the keyboard with its present holder. Two boxes sharing one focus flag depend on
    // this: when one is being typed in, the flag is true for both, and without the check the other
    // would grab the keyboard on its update.
    if (auto* window = view.window(); window && window->firstResponder())
        return;
    view.becomeFirstResponder();
}

gfx::Font boxFont()
{
    return MyFont { MyFont::FontSize::small, gfx::Color::white() }.font();
}

}

decl::AnyView MetadataTextField::body(decl::Context& context) const
{
    // A new link is constructed on each drawing, but the state returns the one kept from the
    // first, so the native view's weak references stay valid.
    std::shared_ptr<FieldLink> current = context.state(std::make_shared<FieldLink>()).get();
    current->text = text;
    current->focused = focused;
    current->hasText = context.state(false);

    gfx::Font font = boxFont();
    // Rounded up to whole points so that the fixed heights do not cut a line. A line height of
    // 14.3 becomes 15, giving 23 for the one-line field and 45 for the three-line box.
    double line = std::ceil(font.lineHeight());
    std::string value = text.get();
    bool wantsFocus = focused.get();
    std::weak_ptr<FieldLink> weakLink = current;

    decl::AnyView field;
    if (!multipleLines) {
        std::string placeholderText = placeholder;
        field = decl::ViewRepresentable::of<ui::TextField>(
            [weakLink] {
                auto made = ui::TextField::create();
                made->delegate = weakLink;
                // Looks the binding up through the link at each keystroke. Capturing the binding
                // itself would tie the field to the one from the drawing that created it.
                made->addAction(ui::editingChanged, [weakLink](ui::Control& sender, ui::ControlEvent) {
                    if (auto l = weakLink.lock(); l && l->text)
                        l->text->set(static_cast<ui::TextField&>(sender).text());
                });
                // Return neither closes anything nor saves: it only ends the typing.
                made->addAction(ui::editingDidEndOnExit,
                    [](ui::Control& sender, ui::ControlEvent) { sender.resignFirstResponder(); });
                return made;
            },
            [value, placeholderText, font, wantsFocus](ui::TextField& made, const decl::EnvironmentValues&) {
                made.setPlaceholder(placeholderText);
                made.setFont(font);
                made.setTextColor(gfx::Color::white());
                // After a keystroke the binding already equals the field's text, so nothing is
                // set. Only a change from elsewhere, such as the clear button, replaces what the
                // field shows.
                if (made.text() != value)
                    made.setText(value);
                followFocus(made, wantsFocus);
            }).frame(decl::FrameBounds { .maxWidth = decl::infinity, .minHeight = line + 8, .maxHeight = line + 8 });
    } else {
        auto editor
            = decl::ViewRepresentable::of<ui::TextView>(
                [weakLink] {
                    auto made = ui::TextView::create();
                    made->delegate = weakLink;
                    made->setEditable(true);
                    made->setBackgroundColor(gfx::Color::clear());
                    made->setClipsToBounds(true);
                    return made;
                },
                [value, font, wantsFocus](ui::TextView& made, const decl::EnvironmentValues&) {
                    made.setFont(font);
                    made.setTextColor(gfx::Color::white());
                    // Without insets the text starts at the box's top left corner, which is where
                    // the placeholder is overlaid.
                    made.setTextContainerInset({ 0, 0, 0, 0 });
                    if (made.text() != value)
                        made.setText(value);
                    followFocus(made, wantsFocus);
                })
                  .frame(decl::FrameBounds {
                      .maxWidth = decl::infinity, .minHeight = line * editorLines, .maxHeight = line * editorLines });
        // The placeholder of the three-line box stands where the first line begins, until something is typed.
        current->hasText->set(!value.empty());
        // Hit testing is off so that a tap on the placeholder reaches the box beneath and starts
        // the typing.
        decl::AnyView hint = value.empty()
            ? decl::Text(placeholder).font(font).foregroundColor(gfx::Color::gray()).allowsHitTesting(false)
            : decl::AnyView();
        field = editor.overlay(hint, decl::Alignment::topLeading);
    }

    // The clear button works on the same binding as the field, so an emptied text comes back to
    // the native view through its update closure.
    decl::AnyView box = TextFieldClearButton { text }.body(field);
    return titleStyle(box.padding(10)
                          .frame(decl::FrameBounds { .minWidth = 300, .maxWidth = 600 })
                          .background(gfx::Color::black().withAlpha(0.2))
                          .cornerRadius(5),
        MyFont::FontSize::small, gfx::Color::white());
}

}
