#pragma once
// ImageView: a view that shows an image, or a sequence of images in a loop.

#include "platform/ui/View.h"

#include "platform/graphics/Image.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

class DisplayLink;

/// Shows `image` placed by the content mode (scale to fill by default); a template image is painted in the tint
/// colour. While animating, the frames of `animationImages` replace the image, each for an equal share of
/// `animationDuration` (1/30 s a frame when zero), repeating, on the window's clock. Image views take no touches
/// by default. Main thread only.
class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(gfx::Rect frame = {});
    static std::shared_ptr<ImageView> create(const gfx::Image&);
    ~ImageView() override;

    const gfx::Image& image() const { return m_image; }
    void setImage(gfx::Image);
    const std::optional<gfx::Image>& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(std::optional<gfx::Image>);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool);

    const std::vector<gfx::Image>& animationImages() const { return m_animationImages; }
    void setAnimationImages(std::vector<gfx::Image>);
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_displayLink != nullptr; }
    /// The image drawn now: the current animation frame while animating, else the (highlighted) image.
    const gfx::Image& displayedImage() const;

    gfx::Size sizeThatFits(gfx::Size) const override;
    gfx::Size intrinsicContentSize() const override;

protected:
    explicit ImageView(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    void advance(double elapsed);

    gfx::Image m_image;
    std::optional<gfx::Image> m_highlightedImage;
    bool m_highlighted { false };
    std::vector<gfx::Image> m_animationImages;
    double m_animationDuration { 0 };
    size_t m_frame { 0 };
    double m_elapsed { 0 };
    std::shared_ptr<DisplayLink> m_displayLink;
};

}
