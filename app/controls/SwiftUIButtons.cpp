// The rounded text buttons, their capsule look, and the icon buttons of the declarative screens.

#include "app/controls/IconView.h"
#include "app/controls/RoundedButton.h"
#include "app/controls/SimpleIconButton.h"
#include "app/viewkit/MyFont.h"

#include "app/controls/MarqueeLabel.h"
#include "app/viewkit/ContentShape.h"
#include "app/viewkit/Palette.h"

#include "app/foundation/DeviceFacts.h"
#include "app/shell/AppConstants.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewRepresentable.h"

namespace orv {

namespace {

// The height of the title bars, the same on every device.
constexpr double titleBarHeight = 40;
// One line of the scrolling button's 14-point text.
constexpr double scrollingLineHeight = 20;

// The values in which the text buttons differ. Callers fill it by position, so a change in the
// order of the fields has to be made in each of their lists as well.
struct TextButtonLook {
    gfx::Color titleColor;
    MyFont::FontSize fontSize;
    std::optional<int> lineLimit;
    // None leaves the title its natural width. The horizontal padding comes on top of a fixed one.
    std::optional<double> titleWidth;
    double verticalPadding;
    bool wholeRectangleTakesTaps;
    double cornerRadius;
    bool filled;
    gfx::Color shapeColor;
};

// Builds the label from the inside out, since each step wraps the result of the one before. A
// title width of 100 with vertical padding 2 becomes 140 wide, from 20 on each side, and 34 high,
// from 30 plus 2 above and below.
decl::AnyView textButton(const std::string& text, const std::function<void()>& closure, const TextButtonLook& look)
{
    decl::AnyView title = decl::Text(text).foregroundColor(look.titleColor);
    title = titleStyle(title, look.fontSize);
    if (look.lineLimit)
        title = title.lineLimit(look.lineLimit);
    decl::AnyView label = title.frame(look.titleWidth, 30).padding(decl::edgesHorizontal, 20);
    if (look.verticalPadding > 0)
        label = label.padding(decl::edgesVertical, look.verticalPadding);
    // Applied after the padding, so the tappable rectangle includes the margins around the title.
    if (look.wholeRectangleTakesTaps)
        label = contentShape(label, [](const gfx::Rect& rect) { return gfx::BezierPath::rect(rect); });
    // The button outlives this call, so its action holds a copy of the closure. An empty one makes
    // the tap do nothing, where calling it would throw.
    auto action = closure;
    decl::AnyView button = decl::Button(label, [action] {
        if (action)
            action();
    });
    decl::RoundedRectangle shape(look.cornerRadius);
    // The shape goes behind the finished button and so takes the size of the padded label.
    return button.background(look.filled ? shape.fill(look.shapeColor) : shape.stroke(look.shapeColor, 1));
}

MyFont::FontSize smallScreenSize()
{
    return isIphone6OrSmaller() ? MyFont::FontSize::small : MyFont::FontSize::regular;
}

}

decl::AnyView RoundedButton::body(decl::Context& context) const
{
    auto color = context.state(buttonColor);
    // The filled form has a white title on the colour; the other uses the colour for both title
    // and outline. The corner radius is 40 / 2 = 20.
    return textButton(text, closure,
        { filled ? gfx::Color::white() : *color, smallScreenSize(), std::nullopt, std::nullopt, 0, false,
            titleBarHeight / 2, filled, *color });
}

decl::AnyView RoundedButtonFixedWidth::body(decl::Context& context) const
{
    auto color = context.state(buttonColor);
    // The one text button here with a set title width. Its whole padded rectangle takes taps.
    return textButton(text, closure,
        { filled ? gfx::Color::white() : *color, MyFont::FontSize::regular, std::nullopt, fixedWidth, 2, true, 15,
            filled, *color });
}

decl::AnyView DoubleStackedRoundedButton::body(decl::Context& context) const
{
    (void)context.state(buttonColor); // discard: declares the state the view keeps; its handle is not used here
    const gfx::Color& accent = galleryAppColor();
    // Allows the title two lines, which share the same 30-point frame that the other buttons give
    // to theirs.
    return textButton(text, closure,
        { filled ? gfx::Color::white() : accent, smallScreenSize(), 2, std::nullopt, 2, false, titleBarHeight / 2,
            filled, accent });
}

decl::AnyView SelectableRoundedButton::body(decl::Context&) const
{
    // One colour serves title and outline, and the shape is never filled, so selection shows only
    // as a change of that colour.
    gfx::Color color = selected.get() ? galleryHilightBlue() : galleryAppColor();
    return textButton(text, closure,
        { color, MyFont::FontSize::regular, std::nullopt, std::nullopt, 2, false, shell::topMenuHeight / 2, false,
            color });
}

// Adds only the capsule behind the content. Padding and font are up to the caller, and the capsule
// takes whatever size the content has.
decl::AnyView RoundedButtonModifier::body(const decl::AnyView& content) const
{
    decl::Capsule capsule;
    return content.background(filled ? capsule.fill(galleryAppColor()) : capsule.stroke(galleryAppColor(), 1));
}

decl::AnyView roundedButton(const decl::AnyView& view, bool filled)
{
    return RoundedButtonModifier { filled }.body(view);
}

// Icon buttons.

namespace {

// The fixed square matters to `circleHit`, which works out its circle from the same `iconsSize`.
decl::AnyView framedIcon(gfx::Color color, SimpleButtonType type, double iconsSize)
{
    return decl::AnyView(IconView { color, type }).frame(iconsSize, iconsSize);
}

// The button taking taps only on the circle inscribed in the icon square at the top centre of its label.
decl::AnyView circleHit(const decl::AnyView& button, double iconsSize)
{
    return contentShape(button, [iconsSize](const gfx::Rect& rect) {
        // For a label 60 wide and an icon size of 40, the circle starts at x 30 - 20 = 10 and ends
        // at 50, from the top edge down to 40. A caption below the icon lies outside it.
        return gfx::BezierPath::oval(gfx::Rect(rect.midX() - iconsSize / 2, rect.minY(), iconsSize, iconsSize));
    });
}

// Wraps the action so that state changes it makes are animated. An empty action is checked for at
// the tap, so callers may pass one.
std::function<void()> animated(std::function<void()> action)
{
    return [action] {
        if (action)
            decl::withAnimation(action);
    };
}

}

decl::AnyView SimpleIconButton::body(decl::Context& context) const
{
    auto kept = context.state(*this);
    // Refers into the kept state, so `kept` must live until the body is built.
    const SimpleIconButton& button = *kept;
    // The tap circle is set before the outer frame, so it is measured on the label and a larger
    // `buttonSize` adds room around the icon without enlarging the circle.
    return circleHit(
        decl::Button(framedIcon(button.buttonColor, button.type, button.iconsSize), animated(button.action)),
        button.iconsSize)
        .frame(button.buttonSize, button.buttonSize);
}

decl::AnyView SimpleIconButtonWithTitle::body(decl::Context& context) const
{
    auto kept = context.state(*this);
    const SimpleIconButtonWithTitle& button = *kept;
    decl::AnyView caption = titleStyle(decl::Text(button.title), MyFont::FontSize::small, button.buttonColor);
    // Icon first and centred: `circleHit` expects it at the top middle of the label, so moving the
    // caption above it would shift the taps off the icon.
    decl::AnyView stack = decl::VStack(decl::HorizontalAlignment::center, 5,
        { framedIcon(button.buttonColor, button.type, button.iconsSize), caption });
    return circleHit(decl::Button(stack, animated(button.action)), button.iconsSize)
        .frame(button.buttonSize, button.buttonSize);
}

decl::AnyView ScrollingButton::body(decl::Context&) const
{
    decl::AnyView caption = titleStyle(decl::Text(title), MyFont::FontSize::regular).padding(decl::edgesHorizontal, 10);
    // Read while the body is built and copied into the update closure below, which compares it
    // with what the label shows.
    std::string text = content.get();
    // The label sits in a container that takes the room offered, so a text wider than that room scrolls.
    decl::AnyView scrolling = decl::ViewRepresentable(
        [] {
            auto container = ui::View::create(gfx::Rect(0, 0, 100, scrollingLineHeight));
            auto label = MarqueeLabel::create(gfx::Rect(0, 0, 100, scrollingLineHeight));
            label->setFont(uiFont(shell::defaultFont(14)));
            label->setFadeLength(0);
            label->setAnimationDelay(0);
            label->setTextColor(galleryAppColor());
            // The width of 100 is only a start. With this mask the label grows and shrinks with
            // its container, which gets its real size from the layout.
            label->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
            container->addSubview(label);
            return container;
        },
        [text](ui::View& container, const decl::EnvironmentValues&) {
            // Relies on the label being the container's first subview, as the making closure above
            // leaves it. Another view put in front would make this cast wrong.
            auto& label = static_cast<MarqueeLabel&>(*container.subviews().front());
            // Updates can come without a change of text, and then the label is left alone.
            if (label.text() != text)
                label.setText(text);
        },
        typeid(ScrollingButton))
                                  .frame(std::nullopt, scrollingLineHeight);
    decl::AnyView row = decl::HStack({ caption, scrolling });
    // The capsule is listed first, so it lies behind the row.
    decl::AnyView outlined = decl::ZStack({ decl::Capsule().stroke(gfx::Color::white().withAlpha(0.2), 1), row });
    // The shape is set after the side padding, so the gaps between the texts and the 3-point
    // margins take taps as well.
    return contentShape(decl::HStack({ outlined }).padding(decl::edgesHorizontal, 3),
        [](const gfx::Rect& rect) { return gfx::BezierPath::rect(rect); });
}

}
