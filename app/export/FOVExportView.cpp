#include "app/export/FOVExportView.h"

#include "app/export/FOVOvalGreyBack.h"
#include "app/foundation/NumberTexts.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<FOVExportView> FOVExportView::create(gfx::Rect frame, const PhotoMetadata& meta)
{
    return std::shared_ptr<FOVExportView>(new FOVExportView(frame, meta));
}

FOVExportView::FOVExportView(gfx::Rect frame, const PhotoMetadata& meta)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clear());
    double w = frame.width();

    m_fovLabel = StandardLabel::create({ 0, 0, w, 40 }, 40, gfx::TextAlignment::center, roundTo(meta.angleOfView(), 0));
    addSubview(m_fovLabel);
    m_fovLabel->setTextColor(gfx::Color::black());
    m_fovLabel->sizeToFit();
    setCenterX(*m_fovLabel, w / 2);

    m_degreeLabel = StandardLabel::create({ 0, 0, w, 40 }, 40, gfx::TextAlignment::center, "°");
    addSubview(m_degreeLabel);
    m_degreeLabel->setTextColor(gfx::Color::black());
    m_degreeLabel->sizeToFit();
    setX(*m_degreeLabel, rightX(*m_fovLabel));

    m_fovOval = FOVOvalGreyBack::create({ 0, 0, w, w });
    addSubview(m_fovOval);
    setY(*m_fovOval, bottomY(*m_fovLabel) + 10);
    setCenterX(*m_fovOval, w / 2);
    m_fovOval->setFov(meta.angleOfView());

    m_lensMMLabel = StandardLabel::create({ 0, 0, w, 120 }, 50, gfx::TextAlignment::center, meta.lensMM());
    addSubview(m_lensMMLabel);
    m_lensMMLabel->setAdjustsFontSizeToFitWidth(true);
    m_lensMMLabel->setTextColor(gfx::Color::black());
    m_lensMMLabel->sizeToFit();
    setWidth(*m_lensMMLabel, w);
    setX(*m_lensMMLabel, 0);
    setY(*m_lensMMLabel, bottomY(*m_fovOval) + 5);

    setHeight(*this, bottomY(*m_lensMMLabel));
}

}
