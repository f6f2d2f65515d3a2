// The leaf views: text, images, buttons, spacers, dividers, colours and shapes.

#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Image.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Text.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/State.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeView.h"

#include <algorithm>
#include <cmath>

namespace decl {

namespace {

/// A side proposed nothing or infinity reads as unlimited (none).
std::optional<double> finite(std::optional<double> v)
{
    return v && std::isfinite(*v) ? v : std::nullopt;
}

gfx::Font bodyFont()
{
    return gfx::Font::systemFont(17);
}

// Text.

/// Measurements of the label's current text, kept until the text, its font or its line limit change: measuring
/// through the text layout is the dearest part of a layout pass.
struct TextMeasures {
    // The text, font name, point size and line limit joined by newlines; a different key throws
    // the measurements away.
    std::string key;
    // The size without a width limit, rounded up to whole points; empty until first asked for.
    std::optional<gfx::Size> natural;
    // Sizes by the width offered, oldest first, at most eight.
    std::vector<std::pair<double, gfx::Size>> wrapped;
};

// Shows text through a label. update() copies the environment's look to the label and drops stale
// measurements; sizeThatFits() then measures what the label holds, so it depends on update()
// having run.
class TextNode : public ViewNode {
public:
    explicit TextNode(std::string text)
        : m_text(std::move(text))
    {
    }
    // m_text is declared before m_attributed, so the string is read before the styled text is
    // moved away. Swapping the two fields would break this.
    explicit TextNode(gfx::AttributedString text)
        : m_text(text.string())
        , m_attributed(std::move(text))
    {
    }
    std::shared_ptr<ui::View> makeView(Element&) const override
    {
        auto label = ui::Label::create();
        label->setUserInteractionEnabled(true); // Taps on text reach the gestures of the views around it.
        return label;
    }
    void update(Element& element) const override
    {
        auto& label = static_cast<ui::Label&>(*element.uiView());
        const auto& environment = element.environment();
        label.setFont(environment.get<FontKey>().value_or(bodyFont()));
        label.setTextColor(environment.get<ForegroundColorKey>().value_or(gfx::Color::black()));
        // Zero means no limit, and a negative limit is read as zero.
        label.setNumberOfLines(std::max(0, environment.get<LineLimitKey>().value_or(0)));
        label.setTextAlignment(environment.get<MultilineTextAlignmentKey>());
        switch (environment.get<TruncationModeKey>()) {
        case TruncationMode::head:
            label.setLineBreakMode(gfx::LineBreakMode::byTruncatingHead);
            break;
        case TruncationMode::middle:
            label.setLineBreakMode(gfx::LineBreakMode::byTruncatingMiddle);
            break;
        case TruncationMode::tail:
            label.setLineBreakMode(gfx::LineBreakMode::byTruncatingTail);
            break;
        }
        // Shrinking is on just for factors below 1. At 1 or more it is switched off and the factor
        // reset to 0, so a reused label keeps nothing from an earlier update.
        double minimumScale = environment.get<MinimumScaleFactorKey>();
        label.setAdjustsFontSizeToFitWidth(minimumScale < 1);
        label.setMinimumScaleFactor(minimumScale < 1 ? minimumScale : 0);
        label.setAlpha(environment.get<IsEnabledKey>() ? 1 : 0.5);
        // Styled text takes the label's font and colour where its runs say nothing.
        if (m_attributed)
            label.setAttributedText(*m_attributed);
        else
            label.setText(m_text);
        auto lines = environment.get<LineLimitKey>();
        // Reads the font back from the label, so it must come after setFont above.
        std::string key = m_text + '\n' + label.font().name() + '\n' + std::to_string(label.font().pointSize()) + '\n'
            + std::to_string(lines.value_or(0));
        auto& measures = element.storage<TextMeasures>();
        // Styled text is measured afresh after each update; plain text while its string and look stay.
        if (m_attributed || measures.key != key)
            measures = TextMeasures { std::move(key), std::nullopt, {} };
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        auto& label = static_cast<ui::Label&>(*element.uiView());
        // Empty text takes no room at all, not even the height of a line.
        if (label.text().empty())
            return { 0, 0 };
        auto& measures = element.storage<TextMeasures>();
        auto lines = element.environment().get<LineLimitKey>();
        // The height for the allowed lines plus half a point of slack: two lines of 20 give 40.5.
        // Zero leaves the height open.
        double limit = lines && *lines > 0 ? label.font().lineHeight() * *lines + 0.5 : 0;
        if (!measures.natural) {
            gfx::Size natural = label.effectiveText().boundingRect({ 0, limit }).size;
            // Rounding up keeps the natural width from falling below what the text needs: 57.2
            // becomes 58.
            measures.natural = gfx::Size { std::ceil(natural.width), std::ceil(natural.height) };
        }
        // Offered no width at all, text can shrink to nothing: stacks then see how much it would give up and hand
        // room to the narrower texts first, so texts that fit side by side are never broken to share it evenly.
        if (proposal.width && *proposal.width <= 0)
            return { 0, measures.natural->height };
        // None and infinity both become 0 here, which the next test reads as unlimited. Text 120
        // wide therefore takes 120 when offered 200, infinity or nothing, and goes on to be
        // wrapped when offered 80.
        double width = finite(proposal.width).value_or(0);
        if (width <= 0 || measures.natural->width <= width)
            return *measures.natural;
        if (label.adjustsFontSizeToFitWidth() && label.numberOfLines() == 1)
            return { width, measures.natural->height }; // The line shrinks to the width.
        // Widths are compared exactly, which serves the case of a parent proposing the same width
        // again.
        for (auto& [w, size] : measures.wrapped) {
            if (w == width)
                return size;
        }
        gfx::Rect box = label.effectiveText().boundingRect({ width, limit });
        // Rounding up may pass the offer, so the width is capped: a box 80.2 wide in an offer of
        // 80.5 rounds to 81 and is cut back to 80.5.
        gfx::Size size { std::min(width, std::ceil(box.width())), std::ceil(box.height()) };
        // Drops the oldest entry, not the least used, so that a view being resized step by step
        // doesn't gather sizes without end.
        if (measures.wrapped.size() >= 8)
            measures.wrapped.erase(measures.wrapped.begin());
        measures.wrapped.emplace_back(width, size);
        return size;
    }

private:
    std::string m_text;
    std::optional<gfx::AttributedString> m_attributed;
};

// Image.

class ImageNode : public ViewNode {
public:
    ImageNode(gfx::Image image, bool resizable)
        : m_image(std::move(image))
        , m_resizable(resizable)
    {
    }
    std::shared_ptr<ui::View> makeView(Element&) const override
    {
        auto view = ui::ImageView::create();
        view->setUserInteractionEnabled(true);
        return view;
    }
    void update(Element& element) const override
    {
        auto& view = static_cast<ui::ImageView&>(*element.uiView());
        view.setImage(m_image);
        // The picture fills whatever frame the view is placed in; keeping its proportions is a
        // matter of the size chosen in layout, not of this mode.
        view.setContentMode(ui::ContentMode::scaleToFill);
        // Passed on without a default, unlike the text colour: with no foreground colour set, the
        // tint is cleared.
        view.setTintColor(element.environment().get<ForegroundColorKey>());
    }
    gfx::Size sizeThatFits(Element&, ProposedSize proposal) const override
    {
        // A null image has no size to ask for and counts as zero by zero.
        gfx::Size own = m_image.isNull() ? gfx::Size {} : m_image.size();
        if (!m_resizable)
            return own;
        // Each axis is settled alone: a 40 by 30 image proposed 100 wide and no height becomes 100
        // by 30. Infinity also falls back to the image's own length.
        return { finite(proposal.width).value_or(own.width), finite(proposal.height).value_or(own.height) };
    }

private:
    gfx::Image m_image;
    bool m_resizable;
};

// Button.

/// The control behind a button: the whole of it takes the touch, whatever its label is made of.
class ButtonControl : public ui::Control {
public:
    static std::shared_ptr<ButtonControl> create()
    {
        auto control = std::shared_ptr<ButtonControl>(new ButtonControl());
        // The control stores this closure itself, so a strong capture would keep the control alive
        // for ever. The one registered closure looks up m_action at tap time, so updates replace
        // the action instead of adding a second.
        std::weak_ptr<ButtonControl> weak = control;
        control->addAction(ui::touchUpInside, [weak](ui::Control&, ui::ControlEvent) {
            // The locked pointer also keeps the control alive while the action runs, even if the
            // action removes the button from the screen. An empty action is skipped.
            if (auto self = weak.lock(); self && self->m_action)
                self->m_action();
        });
        return control;
    }
    void setAction(std::function<void()> action) { m_action = std::move(action); }
    /// Whether the plain look dims the label while pressed (a styled button draws its own look).
    void setDimsWhenPressed(bool dims)
    {
        m_dimsWhenPressed = dims;
        refreshLook();
    }
    /// Runs after the press state changes (a styled button updates to show it).
    std::function<void()> onPressChange;

    std::shared_ptr<ui::View> hitTest(gfx::Point point) override
    {
        // Hidden, disabled and almost transparent buttons let the touch through to what lies
        // behind. The dimmed looks, 0.4 and 0.25, stay well above the 0.01 limit.
        if (isHidden() || !isUserInteractionEnabled() || alpha() <= 0.01 || !pointInside(point))
            return nullptr;
        // Returns the control without asking its subviews, so a label's own views, some of which
        // accept touches, can't take the tap.
        return shared_from_this();
    }

protected:
    ButtonControl()
        : ui::Control(gfx::Rect {})
    {
    }
    void stateDidChange() override
    {
        refreshLook();
        // Other state changes, such as enabling, also arrive here; comparing with the last value
        // lets just a real press or release through.
        if (isHighlighted() != m_wasHighlighted) {
            // Recorded before the callback, so a state change caused by the callback isn't
            // reported as the same press again.
            m_wasHighlighted = isHighlighted();
            if (onPressChange)
                onPressChange();
        }
    }

private:
    // Disabled comes first: a disabled button shows at 0.4 even if highlighted, a pressed plain
    // one at 0.25, and everything else at 1.
    void refreshLook() { setAlpha(!isEnabled() ? 0.4 : isHighlighted() && m_dimsWhenPressed ? 0.25 : 1); }

    std::function<void()> m_action;
    bool m_dimsWhenPressed { true };
    bool m_wasHighlighted { false };
};

// Keeps one control and gives it one child: the label itself, or what the environment's button
// style makes from the label, the press state and the role. A press on a styled button marks the
// element for update, and update() then asks the style again with the new state.
class ButtonNode : public ViewNode {
public:
    ButtonNode(AnyView label, std::optional<ButtonRole> role, std::function<void()> action)
        : m_label(std::move(label))
        , m_role(role)
        , m_action(std::move(action))
    {
    }
    std::shared_ptr<ui::View> makeView(Element&) const override { return ButtonControl::create(); }
    void update(Element& element) const override
    {
        auto& control = static_cast<ButtonControl&>(*element.uiView());
        control.setAction(m_action);
        bool enabled = element.environment().get<IsEnabledKey>();
        control.setEnabled(enabled);
        control.setUserInteractionEnabled(enabled);
        // Changes go into a copy meant for the child, so the button's own element keeps the
        // environment it was given. The accent colour fills in just where no foreground colour is
        // set.
        EnvironmentValues environment = element.environment();
        if (!environment.get<ForegroundColorKey>())
            environment.set<ForegroundColorKey>(accentColor());
        auto style = environment.get<ButtonStyleKey>();
        control.setDimsWhenPressed(!style);
        if (style) {
            // The element owns the control and the control owns the callback, so the callback
            // holds the element weakly.
            std::weak_ptr<Element> weak = element.weak_from_this();
            control.onPressChange = [weak] { markForUpdate(weak); };
            environment.set<ButtonStyleKey>({}); // Buttons inside the label keep the plain look.
            element.setChild(style(ButtonStyleConfiguration { m_label, control.isHighlighted(), m_role }), environment);
        } else {
            // Clears what an earlier styled update left behind; a plain button dims itself and
            // needs no update on a press.
            control.onPressChange = nullptr;
            element.setChild(m_label, environment);
        }
    }

private:
    AnyView m_label;
    std::optional<ButtonRole> m_role;
    std::function<void()> m_action;
};

// Spacer and divider.

class SpacerNode : public ViewNode {
public:
    explicit SpacerNode(std::optional<double> minLength)
        : m_minLength(minLength)
    {
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        double minimum = m_minLength.value_or(defaultSpacing);
        // Takes what is offered but not less than the minimum: with 8, an offer of 50 gives 50,
        // while 3 or none gives 8. Infinity passes through.
        auto grow = [&](std::optional<double> v) { return std::max(minimum, v.value_or(minimum)); };
        auto axis = element.environment().get<StackAxisKey>();
        if (!axis)
            return { grow(proposal.width), grow(proposal.height) };
        // Inside a stack it grows along the stack's axis and takes nothing across it, so it can't
        // make a row taller or a column wider. Outside one it grows both ways.
        if (*axis == Axis::horizontal)
            return { grow(proposal.width), 0 };
        return { 0, grow(proposal.height) };
    }

private:
    std::optional<double> m_minLength;
};

class DividerNode : public ViewNode {
public:
    std::shared_ptr<ui::View> makeView(Element&) const override
    {
        auto view = ui::View::create();
        view->setBackgroundColor(gfx::Color::rgba(0.24, 0.24, 0.26, 0.29));
        // A divider takes no touches, so a tap on the line isn't caught by it.
        view->setUserInteractionEnabled(false);
        return view;
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        auto axis = element.environment().get<StackAxisKey>();
        // The line runs across the stack: upright and 1 wide in a horizontal one. With no axis the
        // comparison is false, so a divider outside a stack lies flat, as in a vertical one. An
        // unlimited length becomes 0, not infinity.
        if (axis == Axis::horizontal)
            return { 1, finite(proposal.height).value_or(0) };
        return { finite(proposal.width).value_or(0), 1 };
    }
};

// Colour and shapes.

gfx::Size fillProposal(ProposedSize proposal)
{
    // Colours and shapes take all they are offered; an axis with no proposal becomes 10, so they
    // stay visible at their ideal size.
    return proposal.replacingUnspecified({ 10, 10 });
}

class ColorNode : public ViewNode {
public:
    explicit ColorNode(gfx::Color color)
        : m_color(color)
    {
    }
    std::shared_ptr<ui::View> makeView(Element&) const override { return ui::View::create(); }
    void update(Element& element) const override { element.uiView()->setBackgroundColor(m_color); }
    gfx::Size sizeThatFits(Element&, ProposedSize proposal) const override { return fillProposal(proposal); }

private:
    gfx::Color m_color;
};

// Keeps a function that makes the path instead of a path, since the size is known just at layout.
// The path is made again on update, when the maker may have changed, and on placement, when the
// size may have.
class ShapeNode : public ViewNode {
public:
    ShapeNode(Shape::PathMaker path, std::optional<gfx::Color> fill, std::optional<gfx::Color> stroke, double lineWidth)
        : m_path(std::move(path))
        , m_fill(fill)
        , m_stroke(stroke)
        , m_lineWidth(lineWidth)
    {
    }
    std::shared_ptr<ui::View> makeView(Element&) const override
    {
        auto view = ui::ShapeView::create();
        view->setUserInteractionEnabled(true);
        return view;
    }
    void update(Element& element) const override
    {
        auto& view = static_cast<ui::ShapeView&>(*element.uiView());
        auto foreground = element.environment().get<ForegroundColorKey>().value_or(gfx::Color::black());
        // A stroke colour rules out filling. Each branch clears the other's colour because the
        // same view may have been drawn the other way before.
        if (m_stroke) {
            view.setFillColor(std::nullopt);
            view.setStrokeColor(*m_stroke);
            view.setLineWidth(m_lineWidth);
        } else {
            view.setFillColor(m_fill.value_or(foreground));
            view.setStrokeColor(std::nullopt);
        }
        // Uses the bounds from the last placement, so a new shape shows even if no new size
        // follows.
        view.setPath(m_path(gfx::Rect({ 0, 0 }, view.bounds().size)));
    }
    gfx::Size sizeThatFits(Element&, ProposedSize proposal) const override { return fillProposal(proposal); }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        // Uses the size being placed rather than the view's bounds, and starts at zero because the
        // path is in the view's own coordinates.
        static_cast<ui::ShapeView&>(*element.uiView()).setPath(m_path(gfx::Rect({ 0, 0 }, size)));
    }

private:
    Shape::PathMaker m_path;
    std::optional<gfx::Color> m_fill;
    std::optional<gfx::Color> m_stroke;
    double m_lineWidth;
};

}

Text::Text(std::string text)
    : AnyView(std::make_shared<TextNode>(std::move(text)))
{
}

Text::Text(gfx::AttributedString text)
    : AnyView(std::make_shared<TextNode>(std::move(text)))
{
}

Image::Image(gfx::Image image)
    : Image(std::move(image), false)
{
}

// The base is initialised before m_image, so the node gets a copy and the move comes after. Moving
// in the base initialiser would leave m_image empty for resizable().
Image::Image(gfx::Image image, bool resizable)
    : AnyView(std::make_shared<ImageNode>(image, resizable))
    , m_image(std::move(image))
{
}

Image Image::resizable() const
{
    // Makes a new description with its own node; the image it is called on stays at its fixed
    // size.
    return Image(m_image, true);
}

Button::Button(std::string title, std::function<void()> action)
    : Button(Text(std::move(title)), std::move(action))
{
}

Button::Button(AnyView label, std::function<void()> action)
    : Button(std::move(label), std::nullopt, std::move(action))
{
}

Button::Button(AnyView label, std::optional<ButtonRole> role, std::function<void()> action)
    : AnyView(std::make_shared<ButtonNode>(std::move(label), role, std::move(action)))
{
}

gfx::Color accentColor()
{
    return gfx::Color::rgba(0, 122.0 / 255, 1);
}

Spacer::Spacer(std::optional<double> minLength)
    : AnyView(std::make_shared<SpacerNode>(minLength))
{
}

Divider::Divider()
    : AnyView(std::make_shared<DividerNode>())
{
}

ColorView::ColorView(gfx::Color color)
    : AnyView(std::make_shared<ColorNode>(color))
{
}

// The base copies the path before the member takes it over. With neither colour given, the shape
// is filled with the foreground colour.
Shape::Shape(PathMaker path)
    : AnyView(std::make_shared<ShapeNode>(path, std::nullopt, std::nullopt, 1))
    , m_path(std::move(path))
{
}

AnyView Shape::fill(gfx::Color color) const
{
    // Starts from the kept path maker and returns a plain AnyView, so a fill and a stroke can't be
    // chained on one shape.
    return AnyView(std::make_shared<ShapeNode>(m_path, color, std::nullopt, 1));
}

AnyView Shape::stroke(gfx::Color color, double lineWidth) const
{
    return AnyView(std::make_shared<ShapeNode>(m_path, std::nullopt, color, lineWidth));
}

Rectangle::Rectangle()
    : Shape([](const gfx::Rect& rect) { return gfx::BezierPath::rect(rect); })
{
}

RoundedRectangle::RoundedRectangle(double cornerRadius)
    : Shape([cornerRadius](const gfx::Rect& rect) { return gfx::BezierPath::roundedRect(rect, cornerRadius); })
{
}

namespace {
gfx::Rect centredSquare(const gfx::Rect& rect)
{
    // In a rectangle 100 by 60 at the origin the side is 60 and the square starts at 20, 0, so a
    // circle stays round and centred in an oblong frame.
    double side = std::min(rect.width(), rect.height());
    return gfx::Rect(rect.midX() - side / 2, rect.midY() - side / 2, side, side);
}
}

Circle::Circle()
    : Shape([](const gfx::Rect& rect) { return gfx::BezierPath::oval(centredSquare(rect)); })
{
}

Ellipse::Ellipse()
    : Shape([](const gfx::Rect& rect) { return gfx::BezierPath::oval(rect); })
{
}

Capsule::Capsule()
    : Shape([](const gfx::Rect& rect) {
        // Half the shorter side makes the ends full half circles: 100 by 40 gives a radius of 20.
        // It is worked out from each rectangle, so it follows the size.
        return gfx::BezierPath::roundedRect(rect, std::min(rect.width(), rect.height()) / 2);
    })
{
}

}
