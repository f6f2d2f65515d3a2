/*
 * Shows a shot's angle of view as an oval drawing with a caption of lens and degrees beneath it.
 * The metadata is read once, during construction, and later changes to it do not reach the view.
 * The oval repaints itself when its angle or sweep colour is set, and the outer view takes its
 * final height from the stacked parts.
 */
#include "app/export/SimpleFOVExportView.h"

#include "app/export/FOVOvalGreyBack.h"
#include "app/foundation/NumberTexts.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<SimpleFOVExportView::FOVOval> SimpleFOVExportView::FOVOval::create(gfx::Rect frame)
{
    return std::shared_ptr<FOVOval>(new FOVOval(frame));
}

SimpleFOVExportView::FOVOval::FOVOval(gfx::Rect frame)
    : View({ frame.minX(), frame.minY(), frame.width(), frame.width() / 2 })
    , m_backGroundSweepColor(darkGrey())
{
    setBackgroundColor(gfx::Color::clear());
}

void SimpleFOVExportView::FOVOval::setFov(double fov)
{
    m_fov = fov;
    // The angle is used only while drawing, so a repaint has to be requested for a new value to
    // show.
    setNeedsDisplay();
}

void SimpleFOVExportView::FOVOval::setBackGroundSweepColor(gfx::Color color)
{
    m_backGroundSweepColor = color;
    setNeedsDisplay();
}

void SimpleFOVExportView::FOVOval::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    FOVOvalGreyBack::drawOval(context, bounds().width(), m_fov, m_backGroundSweepColor);
}

// The last two arguments are accepted and not used.
std::shared_ptr<SimpleFOVExportView> SimpleFOVExportView::create(
    gfx::Rect frame, const PhotoMetadata& meta, bool, double)
{
    return std::shared_ptr<SimpleFOVExportView>(new SimpleFOVExportView(frame, meta));
}

SimpleFOVExportView::SimpleFOVExportView(gfx::Rect frame, const PhotoMetadata& meta)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clear());
    double w = frame.width();

    m_fovOval = FOVOval::create({ 0, 0, w, w });
    addSubview(m_fovOval);
    setY(*m_fovOval, 5);
    setCenterX(*m_fovOval, w / 2);
    m_fovOval->setFov(meta.angleOfView());

    std::string text = " " + meta.lensMM() + "  : " + roundToDegrees(meta.angleOfView(), 0);
    m_fovLabel = StandardLabel::create({ 0, 0, w, 40 }, 40, gfx::TextAlignment::center, text);
    addSubview(m_fovLabel);
    m_fovLabel->setNumberOfLines(1);
    m_fovLabel->setAdjustsFontSizeToFitWidth(true);
    // Together with the single line and the width fitting, this lets a long caption shrink from 40
    // points down to 20.
    m_fovLabel->setMinimumScaleFactor(0.5);
    setY(*m_fovLabel, bottomY(*m_fovOval));
    m_fovLabel->setTextColor(appColor());
    m_fovLabel->setBackgroundColor(gfx::Color::black().withAlpha(0.7));

    // Replaces the height of the given frame: for a width of 200 the oval ends at 5 + 100 = 105
    // and the 40-point label at 145.
    setHeight(*this, bottomY(*m_fovLabel));
}

}
