/*
 * Builds a pill with a sliding toggle under two camera icons, and keeps its look in step with the
 * stored mode and the recording state. Swipes and accepted taps both end in swipeRight or
 * swipeLeft, which slide the toggle, recolour the icons and store the mode. startRecording and
 * stopRecording change the look and run a one-second timer that drives the time code. The mode
 * itself is not cached: recordVideo reads the setting at each call.
 */
#include "app/viewfinder/SwipeableCameraButton.h"

#include "app/viewfinder/RecordingLook.h"

#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/core/Timer.h"
#include "platform/ui/GestureRecognizer.h"

namespace orv {

// build runs after the constructor because it calls shared_from_this, which needs a shared_ptr
// that already owns the button.
std::shared_ptr<SwipeableCameraButton> SwipeableCameraButton::create(gfx::Rect frame)
{
    std::shared_ptr<SwipeableCameraButton> button(new SwipeableCameraButton(frame));
    button->build();
    return button;
}

SwipeableCameraButton::SwipeableCameraButton(gfx::Rect frame)
    : ui::View(frame)
{
}

SwipeableCameraButton::~SwipeableCameraButton()
{
    // The timer repeats and its callback holds the button only weakly, so the button can go while
    // the timer is running; it is ended here.
    if (m_timer)
        m_timer->invalidate();
}

bool SwipeableCameraButton::recordVideo() const
{
    return shell::GlobalSettingsiCloud::recordMovies().get();
}

void SwipeableCameraButton::build()
{
    double w = frame().width();
    double h = frame().height();
    makeRounded(*this);
    setBackgroundColor(gfx::Color::black().withAlpha(0.3));
    addBorder(*this, gfx::Color::darkGray());

    // The toggle covers half the pill less a 2-point margin at each end. In a pill 120 wide it is
    // 56 wide, spanning 2 to 58 for stills and 62 to 118 for movies.
    m_toggle = ui::View::create({ 0, 0, w / 2 - 4, h - 4 });
    m_toggle->setBackgroundColor(appColor());
    addSubview(m_toggle);
    setX(*m_toggle, 2);
    verticallyCenterInSuperView(*m_toggle);
    makeRounded(*m_toggle);
    m_toggle->setUserInteractionEnabled(false);

    m_stillsCamera = PlainIcon::create({ 0, 0, 25, 25 }, SimpleButtonType::cameraButton, gfx::Color::black());
    addSubview(m_stillsCamera);
    setCenterX(*m_stillsCamera, w / 4);
    verticallyCenterInSuperView(*m_stillsCamera);
    m_stillsCamera->setUserInteractionEnabled(false);

    m_timeCode = StandardLabel::create({ 0, 0, w / 2, h }, 15, gfx::TextAlignment::center, "00:00");
    m_timeCode->setFont(uiFont(shell::defaultFontBold(15)));
    m_timeCode->setTextColor(warningRed());
    addSubview(m_timeCode);
    verticallyCenterInSuperView(*m_timeCode);
    m_timeCode->setHidden(true);
    // Read while the toggle still stands at the left, before the move for movies below. The time
    // code thus gets the left half, where the stills icon is hidden during a recording; after that
    // move it would land on the movie icon.
    setX(*m_timeCode, x(*m_toggle));

    m_videoCamera = PlainIcon::create({ 0, 0, 25, 25 }, SimpleButtonType::recordMoviesButton, gfx::Color::lightGray());
    addSubview(m_videoCamera);
    setCenterX(*m_videoCamera, w - w / 4);
    verticallyCenterInSuperView(*m_videoCamera);
    m_videoCamera->setUserInteractionEnabled(false);

    // The stored mode is shown at once, without the slide a swipe makes.
    if (recordVideo())
        setRightX(*m_toggle, w - 2);
    showMode(recordVideo());

    // Held weakly, since the button keeps its recognizers and they keep their actions; a strong
    // pointer would close a cycle and the button would never be freed.
    std::weak_ptr<SwipeableCameraButton> weak = std::static_pointer_cast<SwipeableCameraButton>(shared_from_this());
    for (unsigned direction : { ui::swipeRight, ui::swipeLeft }) {
        auto swipe = ui::SwipeGestureRecognizer::create(direction);
        swipe->addAction([weak, direction](ui::GestureRecognizer&) {
            auto self = weak.lock();
            // The recording check is made here and in switchModeForTap. swipeRight and swipeLeft
            // don't make it, so code calling them directly has to consider it.
            if (!self || self->m_recording)
                return;
            if (direction == ui::swipeRight)
                self->swipeRight();
            else
                self->swipeLeft();
        });
        addGestureRecognizer(swipe);
    }
}

void SwipeableCameraButton::showMode(bool movies)
{
    // The current mode's icon is black on the toggle, the other light grey on the dark pill.
    m_stillsCamera->setColorToUse(movies ? gfx::Color::lightGray() : gfx::Color::black());
    m_videoCamera->setColorToUse(movies ? gfx::Color::black() : gfx::Color::lightGray());
}

void SwipeableCameraButton::swipeRight()
{
    ORV_ASSERT_MAIN_THREAD();
    if (recordVideo())
        return;
    double w = frame().width();
    // The block captures w by reference, so it relies on animate running it before this method
    // returns.
    ui::View::animate(0.2, 0, ui::AnimationOptions {}, [&] { setRightX(*m_toggle, w - 2); });
    showMode(true);
    shell::GlobalSettingsiCloud::recordMovies().set(true);
}

void SwipeableCameraButton::swipeLeft()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!recordVideo())
        return;
    ui::View::animate(0.2, 0, ui::AnimationOptions {}, [&] { setX(*m_toggle, 2); });
    showMode(false);
    shell::GlobalSettingsiCloud::recordMovies().set(false);
}

bool SwipeableCameraButton::switchModeForTap(gfx::Point point)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_recording)
        return false;
    // The middle of the button is the shutter's whatever the mode: only a tap well on the other icon's side
    // switches.
    double w = bounds().width();
    // In a button 100 wide, a tap at 50 is refused in both modes, one at 30 can only choose stills
    // and one at 70 only movies. A tap exactly on an edge of the middle band counts for the side
    // next to it.
    if (point.x > w * 0.45 && point.x < w * 0.55)
        return false;
    bool onMoviesHalf = point.x >= w * 0.55;
    // Equal flags mean the tap fell on the side of the mode already in use.
    if (onMoviesHalf == recordVideo())
        return false;
    if (onMoviesHalf)
        swipeRight();
    else
        swipeLeft();
    return true;
}

void SwipeableCameraButton::startRecording()
{
    ORV_ASSERT_MAIN_THREAD();
    updateTimeCode();
    m_toggle->setBackgroundColor(warningRed());
    m_timeCode->setHidden(false);
    m_currentSeconds = 0;
    runTimer();
    m_recording = true;
    m_stillsCamera->setHidden(true);
    pulseAlpha(m_toggle);
    addBorder(*this, warningRed());
}

void SwipeableCameraButton::stopRecording()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_timer)
        m_timer->invalidate();
    // The pulse is ended first and the alpha then set back to 1, so the toggle can't stay partly
    // faded.
    m_toggle->removeAllAnimations();
    m_toggle->setBackgroundColor(appColor());
    m_timeCode->setHidden(true);
    m_toggle->setAlpha(1);
    m_recording = false;
    m_stillsCamera->setHidden(false);
    addBorder(*this, gfx::Color::darkGray());
    // startRecording writes the label before it clears the count, so clearing it here as well is
    // what makes the next recording open at zero.
    m_currentSeconds = 0;
}

void SwipeableCameraButton::runTimer()
{
    // One timer at a time: a second start must not leave an earlier timer counting too.
    if (m_timer)
        m_timer->invalidate();
    std::weak_ptr<SwipeableCameraButton> weak = std::static_pointer_cast<SwipeableCameraButton>(shared_from_this());
    // The first firing comes a second after the start and brings the count to 1; until then the
    // label keeps the text startRecording gave it.
    m_timer = pf::Timer::scheduled(1.0, pf::Timer::Repeats::yes, [weak](pf::Timer&) {
        if (auto self = weak.lock()) {
            ++self->m_currentSeconds;
            self->updateTimeCode();
        }
    });
}

void SwipeableCameraButton::updateTimeCode()
{
    m_timeCode->setText(timeString(double(m_currentSeconds)));
}

std::string SwipeableCameraButton::timeString(double time)
{
    // The qualifier picks the free function. An unqualified name would find this member first and
    // call itself without end.
    return orv::timeString(time);
}

}
