#pragma once
// Button: a control with a title and an image per state, laid out side by side in its content area.

#include "platform/ui/Control.h"

#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Image.h"

#include <map>
#include <optional>
#include <string>

namespace ui {

class ImageView;
class Label;

enum class ButtonType { custom, system };
enum class ContentHorizontalAlignment { center, left, right, fill };

/// Titles, title colours, images and background images are looked up for the current state and fall back to the
/// normal state's. A system button draws its title and image in the tint colour and dims them while pressed; a
/// custom button's title is white unless set. The image comes first, then the title, centred together in the
/// content area (the bounds less `contentEdgeInsets`), each moved by its own insets. Main thread only.
class Button : public Control {
public:
    static std::shared_ptr<Button> create(ButtonType = ButtonType::custom, gfx::Rect frame = {});
    static std::shared_ptr<Button> create(gfx::Rect frame) { return create(ButtonType::custom, frame); }

    ButtonType buttonType() const { return m_type; }

    void setTitle(std::optional<std::string>, unsigned state = controlStateNormal);
    std::optional<std::string> title(unsigned state = controlStateNormal) const;
    void setTitleColor(std::optional<gfx::Color>, unsigned state = controlStateNormal);
    std::optional<gfx::Color> titleColor(unsigned state = controlStateNormal) const;
    void setImage(std::optional<gfx::Image>, unsigned state = controlStateNormal);
    std::optional<gfx::Image> image(unsigned state = controlStateNormal) const;
    void setBackgroundImage(std::optional<gfx::Image>, unsigned state = controlStateNormal);
    std::optional<gfx::Image> backgroundImage(unsigned state = controlStateNormal) const;

    std::optional<std::string> currentTitle() const { return title(state()); }
    gfx::Color currentTitleColor() const;
    std::optional<gfx::Image> currentImage() const { return image(state()); }

    /// The label and image view the button lays out; style them freely (font, lines, shrinking, content mode).
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }

    gfx::EdgeInsets contentEdgeInsets() const { return m_contentEdgeInsets; }
    void setContentEdgeInsets(gfx::EdgeInsets);
    gfx::EdgeInsets titleEdgeInsets() const { return m_titleEdgeInsets; }
    void setTitleEdgeInsets(gfx::EdgeInsets);
    gfx::EdgeInsets imageEdgeInsets() const { return m_imageEdgeInsets; }
    void setImageEdgeInsets(gfx::EdgeInsets);
    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment);

    gfx::Size sizeThatFits(gfx::Size) const override;
    gfx::Size intrinsicContentSize() const override { return sizeThatFits({}); }

protected:
    Button(ButtonType, gfx::Rect frame);
    /// Makes the title label and image view; a subclass's own create() calls it once, right after construction.
    void makeSubviews();
    void layoutSubviews() override;
    void stateDidChange() override;
    void tintColorDidChange() override;
    bool drawsContent() const override;
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    template <typename T> static std::optional<T> lookup(const std::map<unsigned, T>&, unsigned state);
    void applyState();

    ButtonType m_type;
    std::map<unsigned, std::string> m_titles;
    std::map<unsigned, gfx::Color> m_titleColors;
    std::map<unsigned, gfx::Image> m_images;
    std::map<unsigned, gfx::Image> m_backgroundImages;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<ImageView> m_imageView;
    gfx::EdgeInsets m_contentEdgeInsets;
    gfx::EdgeInsets m_titleEdgeInsets;
    gfx::EdgeInsets m_imageEdgeInsets;
    ContentHorizontalAlignment m_horizontalAlignment { ContentHorizontalAlignment::center };
};

}
