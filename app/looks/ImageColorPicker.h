#pragma once
// ImageColorPicker: a shot's image fitted into the view, with a dropper that samples the pixel under its centre
// into the palette box touched last, a 5 by 5 magnifier and a red, green and blue readout.

#include "app/looks/ColorSwatches.h"
#include "app/looks/PaletteProtocol.h"
#include "app/viewkit/StandardLabel.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

/// The image's bitmap is copied once per image, as straight RGBA bytes with one pixel a point, and every drag
/// reads 25 pixels from the copy; no read leaves it. Main thread only.
class ImageColorPicker : public ui::View, public PaletteProtocol {
public:
    static std::shared_ptr<ImageColorPicker> create(gfx::Rect frame);

    const std::optional<gfx::Rect>& originalFrame() const { return m_originalFrame; }
    const std::shared_ptr<ColorSwatches>& colorSwatches() const { return m_colorSwatches; }
    const std::shared_ptr<ui::View>& draggableView() const { return m_draggableView; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<StandardLabel>& rgbLabel() const { return m_rgbLabel; }
    bool picking() const { return m_picking; }
    /// Fades the dropper, magnifier and readout in (true) or out (false), also when the value does not change.
    void setPicking(bool);
    const std::shared_ptr<ui::View>& currentBox() const { return m_currentBox; }
    void setCurrentBox(std::shared_ptr<ui::View> box) { m_currentBox = std::move(box); }

    /// Makes the box the one that receives samples and shows the dropper; the box keeps its colour until the next drag.
    void boxTouched(const std::shared_ptr<ui::View>& box) override;
    /// Shows a new image, fits it to the width (or the height when it is too tall) and samples.
    void updateForImage(const gfx::Image&);
    void repositionSwatches();
    void updateColorSwatches();
    /// The pixel at a position in image points; none without an image.
    std::optional<gfx::Color> getPixelColor(gfx::Point pos);
    void resizeToFitSize();
    void resizeForWidth(double);
    void resizeForHeight(double);
    /// Moves the dropper's centre to a point of the view, kept on the image, and samples there, as a drag does.
    void dragDropperTo(gfx::Point);

private:
    explicit ImageColorPicker(gfx::Rect frame);
    void build();
    void addDraggableView();
    bool copyPixels();

    std::optional<gfx::Rect> m_originalFrame;
    std::shared_ptr<ColorSwatches> m_colorSwatches;
    std::shared_ptr<ui::View> m_draggableView;
    std::shared_ptr<ui::ImageView> m_imageView;
    std::shared_ptr<StandardLabel> m_rgbLabel;
    bool m_picking { false };
    std::shared_ptr<ui::View> m_currentBox;
    std::optional<std::vector<std::uint8_t>> m_pixelData;
    int m_pixelWidth { 0 };
    int m_pixelHeight { 0 };
};

}
