#pragma once
// BurnedInMetaData: a shot's picture with its caption drawn into one 2000-point-wide bitmap.

#include "platform/graphics/Image.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ImageView.h"

#include <string>

namespace orv {

class PhotoMetadata;
class StandardLabel;
enum class ExportType;

/// Built completely in its initialiser and never shown: the short layout (`simple`) is the picture with the
/// compact badge in its lower right corner; every other kind gets the full caption (a black strip with camera,
/// tilt and bearing and lens over the picture; under it the badge, palette, project, scene and shot texts, a
/// framed notes box and the date line). Rendered at one pixel per point. Main thread only.
class BurnedInMetaData : public ui::View {
public:
    /// `photoLibrary` is accepted for the album's callers; the layout is the same either way.
    static std::shared_ptr<BurnedInMetaData> create(
        const gfx::Image& image, const PhotoMetadata& metaData, ExportType exportType, bool photoLibrary = false);

    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }

    /// The view rendered at one pixel per point: 2000 pixels wide.
    gfx::Image renderedImage();

protected:
    BurnedInMetaData(const gfx::Image& image, const PhotoMetadata& metaData);

private:
    void setUpForSimple(const PhotoMetadata&);
    void setUpForMetadata(const PhotoMetadata&, const gfx::Image&, bool photoLibrary);
    /// A black, word-wrapped label at x 20 and the position, `maxProp` of the view's width wide at most, sized to
    /// its text and already added.
    std::shared_ptr<StandardLabel> returnLeftLabel(double y, const std::string& text, double fontSize,
        gfx::TextAlignment alignment = gfx::TextAlignment::left, double maxProp = 0.3, bool bold = false,
        bool isCourier = false);

    std::shared_ptr<ui::ImageView> m_imageView;
};

/// The picture captioned in the kind's style, as the album and the exports store it.
gfx::Image burnedInImage(
    const gfx::Image& image, const PhotoMetadata& metaData, ExportType exportType, bool photoLibrary = false);

}
