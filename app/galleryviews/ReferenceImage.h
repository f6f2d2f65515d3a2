#pragma once
// ReferenceImage: the reference-image screen's view, the shot's reference picture or a placeholder.

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace ui {
class ImageView;
}

namespace orv {

class PlainIcon;
class StandardLabel;

/// Without a picture it shows the gallery icon with "ADD REFERENCE IMAGE" under it; a picture lies over both,
/// letter-boxed to fit. Main thread only.
class ReferenceImage : public ui::View {
public:
    static std::shared_ptr<ReferenceImage> create(gfx::Rect frame);

    const std::shared_ptr<StandardLabel>& title() const { return m_title; }
    const std::shared_ptr<PlainIcon>& icon() const { return m_icon; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }
    const std::optional<gfx::Image>& image() const { return m_image; }
    /// Shows the picture, hiding the placeholder, or with none clears it and shows the placeholder.
    void setImage(std::optional<gfx::Image>);

protected:
    explicit ReferenceImage(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<StandardLabel> m_title;
    std::shared_ptr<PlainIcon> m_icon;
    std::shared_ptr<ui::ImageView> m_imageView;
    std::optional<gfx::Image> m_image;
};

}
