#include "app/viewfinder/FramelinesHolder.h"

#include "app/viewfinder/BasicFrameLines.h"
#include "app/viewfinder/CenterCross.h"
#include "app/viewfinder/ShadedCutOut.h"

#include "app/cameradata/FramelineMarkings.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/Model.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"

#include <cmath>

namespace orv {

namespace {

/// Ratios closer than this count as the same shape, so a frame a hair narrower than the picture still fills its width.
bool differsNoticeably(double a, double b)
{
    return std::abs(a - b) > 0.03;
}

std::string positionText(double offset, double freeSpace)
{
    // A frame exactly as large as the picture (plus the inset) has no free space: it is centred by definition.
    if (freeSpace == 0 || !std::isfinite(offset / freeSpace))
        return roundToPercent(50.0, 0);
    return roundToPercent(offset / freeSpace * 100, 0);
}

}

std::shared_ptr<FramelinesHolder> FramelinesHolder::create(
    gfx::Rect frame, std::shared_ptr<FramelineMarkings> markings, double pictureAspectRatio)
{
    ORV_ASSERT(markings, "a frame-line holder needs a set-up");
    auto holder
        = std::shared_ptr<FramelinesHolder>(new FramelinesHolder(frame, std::move(markings), pictureAspectRatio));
    holder->build();
    return holder;
}

std::shared_ptr<FramelinesHolder> FramelinesHolder::create(gfx::Rect frame, std::shared_ptr<FramelineMarkings> markings)
{
    double ratio = 0;
    if (const auto& package = shell::Model::sharedInstance()->currentCameraPackage())
        ratio = package->sensorAspectRatio();
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        // Without a usable camera format the frame is fitted to the picture rectangle itself. Holders are rebuilt
        // on every layout pass of the viewfinder, so this is said once.
        static bool s_reported = false;
        if (!s_reported)
            pf::console("No camera format for the frame lines; fitting them to the picture");
        s_reported = true;
        ratio = frame.height() > 0 ? frame.width() / frame.height() : 1;
    }
    return create(frame, std::move(markings), ratio);
}

FramelinesHolder::FramelinesHolder(
    gfx::Rect frame, std::shared_ptr<FramelineMarkings> markings, double pictureAspectRatio)
    : View(frame)
    , m_aspectRatio(pictureAspectRatio)
    , m_markings(std::move(markings))
{
    setClipsToBounds(true);
}

void FramelinesHolder::build()
{
    m_frameLines = BasicFrameLines::create(rectForFrameLines());
    m_frameLines->updateWithFrameMarkings(*m_markings);
    m_shadedCutOut = ShadedCutOut::create(bounds(), innerRect());
    addSubview(m_shadedCutOut);
    addSubview(m_frameLines);
    m_centerCross = CenterCross::create(bounds());
    addSubview(m_centerCross);
    m_centerCross->updateWithFrameMarkings(*m_markings);
    updateFrameLines();
}

void FramelinesHolder::setMarkings(std::shared_ptr<FramelineMarkings> markings)
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(markings, "a frame-line holder needs a set-up");
    m_markings = std::move(markings);
    updateFrameLines();
}

gfx::Point FramelinesHolder::linesOffset() const
{
    return { bounds().width() * m_markings->positionH(), bounds().height() * m_markings->positionV() };
}

bool FramelinesHolder::hasUsableRatio() const
{
    double r = m_markings->aspectRatio();
    return r > 0 && std::isfinite(r);
}

gfx::Rect FramelinesHolder::rectForFrameLines() const
{
    double W = bounds().width(), H = bounds().height();
    double r = m_markings->aspectRatio();
    // A stored ratio that is not a positive number gives no frame: an empty one at the centre.
    if (!hasUsableRatio())
        return { W / 2, H / 2, 0, 0 };
    double w = W, h = W / r;
    if (r < m_aspectRatio && differsNoticeably(r, m_aspectRatio)) {
        h = H;
        w = H * r;
    }
    double scaling = m_markings->scaling();
    w *= scaling;
    h *= scaling;
    auto offset = linesOffset();
    double x = (W - w) / 2 + offset.x;
    double y = (H - h) / 2 + offset.y;
    return { x + 1, y + 1, w - 2, h - 2 };
}

gfx::Rect FramelinesHolder::innerRect() const
{
    double fw = m_frameLines->frame().width(), fh = m_frameLines->frame().height();
    auto offset = linesOffset();
    return { (bounds().width() - fw) / 2 + offset.x, (bounds().height() - fh) / 2 + offset.y, fw, fh };
}

std::string FramelinesHolder::horizontalPercentage() const
{
    auto r = rectForFrameLines();
    return positionText(r.minX(), bounds().width() - r.width());
}

std::string FramelinesHolder::verticalPercentage() const
{
    auto r = rectForFrameLines();
    return positionText(r.minY(), bounds().height() - r.height());
}

void FramelinesHolder::updateFrameLines()
{
    ORV_ASSERT_MAIN_THREAD();
    // A failed save is told to the user; the drawing follows the set-up all the same.
    (void)save(*m_markings); // discard: a failed save is told to the user by its store
    m_frameLines->setFrame(rectForFrameLines());
    m_frameLines->updateWithFrameMarkings(*m_markings);
    m_shadedCutOut->setInnerRect(innerRect());
    m_shadedCutOut->setOpacity(FramelineMarkings::opacity(m_markings->shading()));
    m_centerCross->updateWithFrameMarkings(*m_markings);
    m_centerCross->setCenter(m_frameLines->center());
    bool drawn = hasUsableRatio();
    for (const auto& layer : subviews())
        layer->setHidden(!drawn);
}

}
