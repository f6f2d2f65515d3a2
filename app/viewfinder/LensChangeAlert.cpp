/*
 * Builds a rounded dark strip with centred white text, slides it up into its frame and schedules
 * its own removal. Both create functions end in build, which starts the animation and the timer at
 * once, so the time on screen counts from creation and not from being added to a view.
 */
#include "app/viewfinder/LensChangeAlert.h"

#include "app/animation/TimingCurves.h"
#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/Dispatch.h"
#include "app/shell/CameraType.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/Model.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

std::shared_ptr<LensChangeAlert> LensChangeAlert::create(gfx::Rect frame)
{
    std::string text = "Switching to ";
    // With no shared model the text stays at the bare prefix, without a camera name.
    if (auto model = shell::Model::sharedInstance())
        text += shell::title(model->deviceType().iphoneCameraType());
    return create(frame, text, 1);
}

std::shared_ptr<LensChangeAlert> LensChangeAlert::create(gfx::Rect frame, const std::string& text, double seconds)
{
    auto alert = std::shared_ptr<LensChangeAlert>(new LensChangeAlert(frame));
    // Runs after construction because build calls shared_from_this, which needs an owning
    // shared_ptr.
    alert->build(text, seconds);
    return alert;
}

LensChangeAlert::LensChangeAlert(gfx::Rect frame)
    : View(frame)
{
}

void LensChangeAlert::build(const std::string& text, double seconds)
{
    setUserInteractionEnabled(false);
    setClipsToBounds(true);
    setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.8));
    makeRounded(*this);
    m_label = StandardLabel::create(bounds(), 15, text);
    m_label->setTextAlignment(gfx::TextAlignment::center);
    m_label->setTextColor(gfx::Color::white());
    addSubview(m_label);

    // A strip 40 high at y = 100 is first moved to 140, then its bottom edge is animated back to
    // 140, which returns its top to 100.
    double top = y(*this);
    setY(*this, top + height(*this));
    std::weak_ptr<ui::View> weak = shared_from_this();
    ui::View::animate(0.4, 0, MediaTimingFunction::easeOutCubic().timing(), [weak, top] {
        if (auto view = weak.lock())
            setBottomY(*view, top + height(*view));
    });
    // The delay keeps the notice until it has faded out and left its superview.
    auto self = shared_from_this();
    delay(seconds, [self] { fadeOutAndRemove(self); });
}

}
