/*
 * Chooses one image from the animation frames, the highlighted image and the plain one, and paints
 * it in the bounds. The display link doubles as the flag that animation is on: startAnimating
 * makes it, its ticks go to advance, and stopAnimating or the destructor invalidates it. Measuring
 * and drawing both ask displayedImage, so they agree on the picture. Animation images must be set
 * before startAnimating, which does nothing without them.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/DisplayLink.h"
#include "platform/ui/ImageDrawing.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

namespace ui {

std::shared_ptr<ImageView> ImageView::create(gfx::Rect frame)
{
    return std::shared_ptr<ImageView>(new ImageView(frame));
}

std::shared_ptr<ImageView> ImageView::create(const gfx::Image& image)
{
    auto view = create(gfx::Rect(gfx::Point {}, image.size()));
    view->setImage(image);
    return view;
}

ImageView::ImageView(gfx::Rect frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
}

ImageView::~ImageView()
{
    if (m_displayLink)
        m_displayLink->invalidate();
}

void ImageView::setImage(gfx::Image image)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_image.isSameImage(image))
        return;
    m_image = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(std::optional<gfx::Image> image)
{
    m_highlightedImage = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<gfx::Image> images)
{
    m_animationImages = std::move(images);
    // The old index could lie beyond the end of the new list.
    m_frame = 0;
    if (m_animationImages.empty())
        stopAnimating();
    setNeedsDisplay();
}

void ImageView::startAnimating()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_displayLink || m_animationImages.empty())
        return;
    m_frame = 0;
    m_elapsed = 0;
    // The view owns the link, which holds this callback; a strong reference here would form a
    // cycle and keep the view from being destroyed.
    std::weak_ptr<View> weak = weak_from_this();
    m_displayLink = DisplayLink::create([weak](DisplayLink& link) {
        if (auto view = std::static_pointer_cast<ImageView>(weak.lock()))
            view->advance(link.duration());
    });
    setNeedsDisplay();
}

void ImageView::stopAnimating()
{
    if (!m_displayLink)
        return;
    m_displayLink->invalidate();
    m_displayLink.reset();
    setNeedsDisplay();
}

void ImageView::advance(double elapsed)
{
    if (m_animationImages.empty())
        return;
    double frameTime = m_animationDuration > 0 ? m_animationDuration / double(m_animationImages.size()) : 1.0 / 30;
    m_elapsed += elapsed;
    // The frame comes from the total time, so a late tick skips frames and does not slow the loop.
    // Four images over 2 s get 0.5 s each; at 2.6 s the floor of 5.2 is 5, which wraps to frame 1.
    size_t frame = size_t(std::floor(m_elapsed / frameTime)) % m_animationImages.size();
    if (frame != m_frame) {
        m_frame = frame;
        setNeedsDisplay();
    }
}

const gfx::Image& ImageView::displayedImage() const
{
    // Frames win over the highlighted image, and that over the plain one. The reference points
    // into this view's members, so it must not be kept across a call to a setter.
    if (m_displayLink && !m_animationImages.empty())
        return m_animationImages[m_frame % m_animationImages.size()];
    if (m_highlighted && m_highlightedImage)
        return *m_highlightedImage;
    return m_image;
}

gfx::Size ImageView::sizeThatFits(gfx::Size) const
{
    return displayedImage().isNull() ? gfx::Size {} : displayedImage().size();
}

gfx::Size ImageView::intrinsicContentSize() const
{
    return sizeThatFits({});
}

void ImageView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // A resizable image takes the whole bounds whatever the content mode, as its caps hold their
    // size; any other is placed by the mode.
    const gfx::Image& image = displayedImage();
    if (image.isNull())
        return;
    // Drawn here and not stretched from the store, so aspect-fit and centre keep their proportions.
    gfx::Rect target = image.isResizable() ? bounds() : placeContent(image.size(), bounds(), contentMode());
    drawImage(context, image, target, tintColor());
}

}
