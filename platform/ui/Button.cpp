/*
 * Draws a push button from an image view and a title label, whose contents come from tables keyed
 * by control state. Setters for titles, colours and images write a table and then run applyState,
 * which resolves the current state through lookup and pushes the result into the two subviews.
 * State and tint changes take the same path, so the subviews hold no settings of their own that
 * must be kept in step. Layout then places image and title side by side from what applyState left
 * visible. The background image is the exception: the button paints it itself in draw.
 */
#include "platform/ui/Button.h"

#include "platform/ui/ImageDrawing.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include "platform/core/Assert.h"

#include <algorithm>

namespace ui {

namespace {

// The tint of a system button without one of its own, and how far it dims while pressed.
constexpr gfx::Color systemTint = gfx::Color::rgba(0, 122 / 255.0, 1);
constexpr double pressedAlpha = 0.2;

}

std::shared_ptr<Button> Button::create(ButtonType type, gfx::Rect frame)
{
    auto button = std::shared_ptr<Button>(new Button(type, frame));
    // Runs once a shared_ptr owns the button, since in the constructor addSubview would work on an
    // object that has no owner yet.
    button->makeSubviews();
    return button;
}

Button::Button(ButtonType type, gfx::Rect frame)
    : Control(frame)
    , m_type(type)
{
}

void Button::makeSubviews()
{
    m_imageView = ImageView::create();
    m_imageView->setContentMode(ContentMode::scaleToFill);
    m_titleLabel = Label::create();
    m_titleLabel->setFont(gfx::Font::systemFont(m_type == ButtonType::system ? 15 : 18));
    m_titleLabel->setTextAlignment(gfx::TextAlignment::center);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    applyState();
}

// Tries the exact state first, then highlighted if that bit is set, then normal. A selected and
// disabled button with no entry for that pair therefore gets the normal entry, not the selected
// one. Empty only when none of these has an entry.
template <typename T> std::optional<T> Button::lookup(const std::map<unsigned, T>& table, unsigned state)
{
    if (auto it = table.find(state); it != table.end())
        return it->second;
    // Highlighted-and-selected falls back to highlighted, then to normal.
    if (state & controlStateHighlighted) {
        if (auto it = table.find(controlStateHighlighted); it != table.end())
            return it->second;
    }
    if (auto it = table.find(controlStateNormal); it != table.end())
        return it->second;
    return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, unsigned state)
{
    ORV_ASSERT_MAIN_THREAD();
    // No title removes the entry, so the state falls back through lookup again; an empty string
    // stays as an entry and hides the label in that state.
    if (title)
        m_titles[state] = std::move(*title);
    else
        m_titles.erase(state);
    applyState();
}

std::optional<std::string> Button::title(unsigned state) const
{
    return lookup(m_titles, state);
}

void Button::setTitleColor(std::optional<gfx::Color> color, unsigned state)
{
    if (color)
        m_titleColors[state] = *color;
    else
        m_titleColors.erase(state);
    applyState();
}

std::optional<gfx::Color> Button::titleColor(unsigned state) const
{
    return lookup(m_titleColors, state);
}

void Button::setImage(std::optional<gfx::Image> image, unsigned state)
{
    if (image)
        m_images[state] = std::move(*image);
    else
        m_images.erase(state);
    applyState();
}

std::optional<gfx::Image> Button::image(unsigned state) const
{
    return lookup(m_images, state);
}

void Button::setBackgroundImage(std::optional<gfx::Image> image, unsigned state)
{
    if (image)
        m_backgroundImages[state] = std::move(*image);
    else
        m_backgroundImages.erase(state);
    // The background has no subview and takes no part in layout or sizeThatFits, so a redraw is
    // enough.
    setNeedsDisplay();
}

std::optional<gfx::Image> Button::backgroundImage(unsigned state) const
{
    return lookup(m_backgroundImages, state);
}

// A colour found by lookup wins even while disabled, and a normal colour counts for that; the grey
// appears only when lookup finds nothing.
gfx::Color Button::currentTitleColor() const
{
    if (auto color = titleColor(state()))
        return *color;
    if (m_type == ButtonType::system)
        return isEnabled() ? tintColor().value_or(systemTint) : gfx::Color::gray().withAlpha(0.5);
    return gfx::Color::white();
}

void Button::setContentEdgeInsets(gfx::EdgeInsets insets)
{
    m_contentEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(gfx::EdgeInsets insets)
{
    m_titleEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(gfx::EdgeInsets insets)
{
    m_imageEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    m_horizontalAlignment = alignment;
    setNeedsLayout();
}

void Button::stateDidChange()
{
    applyState();
}

// Needed even where title colours are set: the image view's tint and the background drawn in draw
// depend on it too.
void Button::tintColorDidChange()
{
    applyState();
}

void Button::applyState()
{
    // The label is made after the image view, so once it exists both do; a call before
    // makeSubviews has nothing to update.
    if (!m_titleLabel)
        return;
    auto title = currentTitle();
    if (m_titleLabel->text() != title.value_or(""))
        m_titleLabel->setText(title.value_or(""));
    m_titleLabel->setTextColor(currentTitleColor());
    // Hiding matters beyond looks: sizeThatFits and layoutSubviews count a hidden label as zero
    // size.
    m_titleLabel->setHidden(!title || title->empty());
    auto image = currentImage();
    m_imageView->setImage(image.value_or(gfx::Image {}));
    m_imageView->setHidden(!image);
    if (m_type == ButtonType::system) {
        gfx::Color tint = isEnabled() ? tintColor().value_or(systemTint) : gfx::Color::gray().withAlpha(0.5);
        if (m_imageView->tintColor() != tint)
            m_imageView->setTintColor(tint);
    }
    // A system button dims its content while pressed, unless it has its own highlighted look.
    bool dims = m_type == ButtonType::system && isHighlighted() && !m_titleColors.count(controlStateHighlighted)
        && !m_images.count(controlStateHighlighted);
    // Written on both paths so that release restores full opacity; an alpha set on these subviews
    // from outside lasts only until the next applyState.
    m_titleLabel->setAlpha(dims ? pressedAlpha : 1);
    m_imageView->setAlpha(dims ? pressedAlpha : 1);
    setNeedsLayout();
    setNeedsDisplay();
}

// Ignores the offered size. With a 20 by 20 image, a 60 by 18 title and content insets of 5 on
// every side, the result is 90 by 30.
gfx::Size Button::sizeThatFits(gfx::Size) const
{
    gfx::Size image = currentImage() ? currentImage()->size() : gfx::Size {};
    gfx::Size title = m_titleLabel && !m_titleLabel->isHidden() ? m_titleLabel->sizeThatFits({}) : gfx::Size {};
    double width = image.width + title.width + m_contentEdgeInsets.left + m_contentEdgeInsets.right;
    double height = std::max(image.height, title.height) + m_contentEdgeInsets.top + m_contentEdgeInsets.bottom;
    return { width, height };
}

void Button::layoutSubviews()
{
    gfx::Rect content = bounds().inset(m_contentEdgeInsets);
    gfx::Size imageSize = !m_imageView->isHidden() ? m_imageView->image().size() : gfx::Size {};
    // Width and height are limited separately, so a 100 by 50 image in a 60 by 50 content area
    // becomes 60 by 50 and is stretched to fit by scaleToFill.
    imageSize.width = std::min(imageSize.width, content.width());
    imageSize.height = std::min(imageSize.height, content.height());
    gfx::Size titleSize;
    if (!m_titleLabel->isHidden()) {
        // The image takes its width first and the title gets the rest, held at zero when nothing
        // is left.
        double available
            = std::max(0.0, content.width() - imageSize.width - m_titleEdgeInsets.left - m_titleEdgeInsets.right);
        gfx::Size fits = m_titleLabel->sizeThatFits({ available, 0 });
        bool fill = m_horizontalAlignment == ContentHorizontalAlignment::fill;
        // A filling title, or one that shrinks its font to fit, takes the whole remaining width;
        // otherwise it takes only what its text needs.
        titleSize = { fill || m_titleLabel->adjustsFontSizeToFitWidth() ? available : std::min(fits.width, available),
            std::min(fits.height, content.height()) };
        // Wrapping depends on the width, so the height is measured again at the width just chosen.
        if (m_titleLabel->numberOfLines() != 1)
            titleSize.height = std::min(content.height(), m_titleLabel->sizeThatFits({ titleSize.width, 0 }).height);
    }
    double total = imageSize.width + titleSize.width;
    double x = content.minX();
    switch (m_horizontalAlignment) {
    case ContentHorizontalAlignment::center:
        // Centres the pair as one block: in content from 0 to 200, a 20 wide image and an 80 wide
        // title start at 50, with the title at 70.
        x = content.midX() - total / 2;
        break;
    case ContentHorizontalAlignment::left:
    case ContentHorizontalAlignment::fill:
        x = content.minX();
        break;
    case ContentHorizontalAlignment::right:
        x = content.maxX() - total;
        break;
    }
    gfx::Rect imageFrame(x, content.midY() - imageSize.height / 2, imageSize.width, imageSize.height);
    gfx::Rect titleFrame(x + imageSize.width, content.midY() - titleSize.height / 2, titleSize.width, titleSize.height);
    // Image and title insets apply after placement, so neither moves the other view. A left inset
    // of 10 with a right inset of -10 shifts a view by 10 and keeps its width.
    m_imageView->setFrame(imageFrame.inset(m_imageEdgeInsets));
    m_titleLabel->setFrame(titleFrame.inset(m_titleEdgeInsets));
}

// True as soon as one state has a background, even if the current state resolves to none; draw
// then paints nothing.
bool Button::drawsContent() const
{
    return !m_backgroundImages.empty();
}

void Button::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (auto background = backgroundImage(state()))
        drawImage(context, *background, bounds(), tintColor());
}

}
