/*
 * Lays out one export tile from the top down: picture, title, then description, with an icon over
 * the picture's corner. Each step measures the views placed before it and resizes the tile, so the
 * order of the steps matters. The optional check mark is placed against the finished picture and
 * therefore comes after create.
 */
#include "app/export/ExportChoice.h"

#include "app/controls/AIFlatSwitch.h"
#include "app/export/ExportKinds.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<ExportChoice> ExportChoice::create(gfx::Rect frame, ExportType type, bool photoLibrary)
{
    auto tile = std::shared_ptr<ExportChoice>(new ExportChoice(frame, type));
    tile->build(photoLibrary);
    return tile;
}

ExportChoice::ExportChoice(gfx::Rect frame, ExportType type)
    : View(frame)
    , m_type(type)
{
}

void ExportChoice::build(bool photoLibrary)
{
    bool small = isIphone6OrSmaller();
    // The starting width is kept because the tile may be resized below, while the description
    // still uses the original value.
    double w = width(*this);
    m_titleLabel = StandardLabel::create({ 0, 0, w, 30 }, small ? 12 : 13, gfx::TextAlignment::left,
        photoLibrary ? photoLibraryTitle(m_type) : title(m_type));
    m_titleLabel->setTextColor(appColor());
    addSubview(m_titleLabel);

    m_thumbImage = ui::ImageView::create(sampleImage(m_type));
    addSubview(m_thumbImage);
    // The shot plan is sized by height and the tile takes the picture's width: a frame 400 high
    // gives a picture 360 high. Other kinds keep the frame's width and let the height follow.
    if (m_type == ExportType::shotplan) {
        resizeForHeight(*m_thumbImage, height(*this) - 40);
        setWidth(*this, width(*m_thumbImage));
    } else {
        resizeForWidth(*m_thumbImage, w);
    }
    m_thumbImage->setUserInteractionEnabled(true);

    setY(*m_titleLabel, bottomY(*m_thumbImage));
    setHeight(*this, bottomY(*m_titleLabel));
    setBackgroundColor(universalGreyBack());
    if (small) {
        m_titleLabel->setTextAlignment(gfx::TextAlignment::center);
        setWidth(*m_titleLabel, width(*m_thumbImage));
    }

    // Twice the starting width, so a tile 130 wide allows text up to 260 wide, which may reach
    // past the tile's right edge.
    m_descLabel = StandardLabel::create({ 0, 0, 2 * w, 200 }, small ? 10 : 12, gfx::TextAlignment::left, desc(m_type));
    m_descLabel->setTextColor(gfx::Color::lightGray());
    addSubview(m_descLabel);
    setX(*m_descLabel, x(*m_titleLabel));
    // The tile's height ends at the title's bottom at this point, so the text starts 5 points
    // above that edge; the height is then extended to include it.
    setY(*m_descLabel, height(*this) - 5);
    m_descLabel->setNumberOfLines(0);
    m_descLabel->sizeToFit();
    setHeight(*this, bottomY(*m_descLabel));

    auto icon = PlainIcon::create({ 0, 0, 40, 40 }, iconType(m_type), appColor());
    addSubview(icon);
    // Centred on the picture's top left corner, the 40-point icon sticks out 20 points above and
    // to the left.
    icon->setCenter(m_thumbImage->frame().origin);
}

void ExportChoice::addFlatSwitch()
{
    m_flatSwitch = AIFlatSwitch::create({ 0, 0, 30, 30 });
    addSubview(m_flatSwitch);
    auto color = shell::isOrvane() ? appColor() : gfx::Color::black();
    m_flatSwitch->setLineWidth(1);
    m_flatSwitch->setStrokeColor(color);
    m_flatSwitch->setTrailStrokeColor(colorByChangingAlphaTo(color, 0.5));
    setCenterY(*m_flatSwitch, centerY(*m_thumbImage));
    setX(*m_flatSwitch, rightX(*m_thumbImage) + 20);
    // The switch takes no touches itself and only displays the state its owner gives it.
    m_flatSwitch->setUserInteractionEnabled(false);
    // With a picture 130 wide at x 0, the switch starts at 150 and the tile becomes 180 wide.
    setWidth(*this, rightX(*m_flatSwitch));
}

}
