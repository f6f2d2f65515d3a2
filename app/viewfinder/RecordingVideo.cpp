/*
 * Builds a plate from a dot and a time code, sized around its text, and keeps both going without
 * help from a host. `create()` constructs first and calls `build()` afterwards, because the timer
 * needs `shared_from_this()`, which has no owner yet inside the constructor. A repeating timer
 * advances the count and the text, while the pulse depends on the plate being in a window.
 */
#include "app/viewfinder/RecordingVideo.h"

#include "app/viewfinder/RecordingLook.h"

#include "app/animation/ViewMotion.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/core/Timer.h"
#include "platform/ui/AnimationEngine.h"

namespace orv {

std::shared_ptr<RecordingVideo> RecordingVideo::create(double width)
{
    std::shared_ptr<RecordingVideo> plate(new RecordingVideo({ 0, 0, width, width / 3 }));
    plate->build();
    return plate;
}

RecordingVideo::RecordingVideo(gfx::Rect frame)
    : ui::View(frame)
{
}

RecordingVideo::~RecordingVideo()
{
    if (m_timer)
        m_timer->invalidate();
}

void RecordingVideo::build()
{
    setBackgroundColor(gfx::Color::black().withAlpha(0.8));
    makeRounded(*this);

    m_timeCode = StandardLabel::create(bounds(), 20, gfx::TextAlignment::left, "00:00");
    m_timeCode->setTextColor(warningRed());
    addSubview(m_timeCode);
    m_timeCode->sizeToFit();
    verticallyCenterInSuperView(*m_timeCode);

    // The dot takes its side from the fitted text, so `sizeToFit()` has to come first. With a text
    // height of 24 the dot spans 5 to 29 and the text starts at 34.
    double side = height(*m_timeCode);
    m_dot = ui::View::create({ 0, 0, side, side });
    addSubview(m_dot);
    setX(*m_dot, 5);
    verticallyCenterInSuperView(*m_dot);
    makeCircle(*m_dot);
    m_dot->setBackgroundColor(warningRed());

    setX(*m_timeCode, rightX(*m_dot) + 5);
    setWidth(*this, rightX(*m_timeCode) + 5);

    runTimer();
}

// The test for running animations keeps a second pulse from starting beside one still in progress.
void RecordingVideo::didMoveToWindow()
{
    // The pulse stops while the plate is off screen, and starts again from full opacity when it is shown.
    if (window() && !m_dot->hasRunningAnimations(ui::AnimationEngine::shared().now())) {
        m_dot->setAlpha(1);
        pulseAlpha(m_dot);
    }
}

void RecordingVideo::runTimer()
{
    // A strong pointer here would make the plate and its timer keep each other alive.
    std::weak_ptr<RecordingVideo> weak = std::static_pointer_cast<RecordingVideo>(shared_from_this());
    m_timer = pf::Timer::scheduled(1.0, pf::Timer::Repeats::yes, [weak](pf::Timer&) {
        if (auto self = weak.lock()) {
            ++self->m_currentSeconds;
            self->m_timeCode->setText(timeString(double(self->m_currentSeconds)));
        }
    });
}

void RecordingVideo::remove()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_timer)
        m_timer->invalidate();
    fadeOutAndRemove(std::static_pointer_cast<ui::View>(shared_from_this()));
}

}
