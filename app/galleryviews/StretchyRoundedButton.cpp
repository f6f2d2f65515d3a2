// The stretchy and the flexible capsule text buttons.

#include "app/galleryviews/StretchyRoundedButton.h"
#include "app/galleryviews/FlexibleRoundedButton.h"

#include "app/controls/RoundedButton.h"
#include "app/viewkit/ContentShape.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Button.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

gfx::Color titleColor(bool filled)
{
    return filled ? gfx::Color::white() : galleryAppColor();
}

// The label framed by the caller, the whole rectangle taking taps, in a button on the capsule.
decl::AnyView capsuleButton(const decl::AnyView& framed, bool filled, const std::function<void()>& tap)
{
    // The rectangle covers the framed area, so the empty space beside a short title takes taps
    // too. It wraps the label before the button does.
    decl::AnyView label = contentShape(framed, [](const gfx::Rect& rect) { return gfx::BezierPath::rect(rect); });
    // The lambda keeps its own copy of the callback, so it does not depend on the caller's value
    // still existing at the tap. Calling an empty `std::function` would throw, hence the test.
    auto action = tap;
    decl::AnyView button = decl::Button(label, [action] {
        if (action)
            action();
    });
    return roundedButton(button, filled);
}

}

decl::AnyView StretchyRoundedButton::body(decl::Context& context) const
{
    bool look = *context.state(filled);
    decl::AnyView text = decl::Text(title).foregroundColor(titleColor(look));
    text = titleStyle(text, MyFont::FontSize::regular);
    return capsuleButton(text.frame(width, height), look, tap);
}

decl::AnyView FlexibleRoundedButton::body(decl::Context& context) const
{
    bool look = *context.state(filled);
    // The padding is part of the text's width and the frame leaves the width open, so the capsule
    // grows with its title: 80 points of text with a margin of 20 gives 120 by 35.
    decl::AnyView text = decl::Text(title).padding(decl::edgesHorizontal, margin).foregroundColor(titleColor(look));
    text = titleStyle(text, MyFont::FontSize::regular);
    return capsuleButton(text.frame(std::nullopt, StretchyRoundedButton::height), look, tap);
}

}
