/*
 * Starts and stops the preview's camera as the screen comes and goes, and fits the preview
 * rectangle to the sensor's shape. Each appearance takes a new number and schedules a delayed
 * start, which goes ahead only if the screen is still on display under that same number; leaving
 * the display stops the capture. The ratio is asked of the capture environment at each call, so
 * the rectangle follows the present format.
 */
#include "app/viewfinder/StandardVideoViewController.h"

#include "app/capture/BasicMetalVideo.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/shell/GlobalFlags.h"

#include <cmath>

namespace orv {

std::optional<StandardVideoViewController::CalibrationType> StandardVideoViewController::calibrationType(
    std::int64_t rawValue)
{
    // Checked before the cast, which would otherwise give an enum value that has no enumerator.
    if (rawValue == 0 || rawValue == 1)
        return CalibrationType(rawValue);
    return std::nullopt;
}

StandardVideoViewController::StandardVideoViewController(CaptureEnvironment environment)
    : m_captureEnvironment(std::move(environment))
{
}

bool StandardVideoViewController::runsCamera()
{
    return !isSimulator() && !shell::showNoVideo();
}

std::optional<double> StandardVideoViewController::sensorAspectRatio() const
{
    auto ratio = m_captureEnvironment.sensorAspectRatio ? m_captureEnvironment.sensorAspectRatio() : std::nullopt;
    // `!(*ratio > 0)` also catches NaN, for which the comparison is false; isfinite is left to
    // refuse infinity.
    if (!ratio || !(*ratio > 0) || !std::isfinite(*ratio))
        return std::nullopt;
    return ratio;
}

gfx::Rect StandardVideoViewController::frameGivenHeight(double height) const
{
    double usableWidth = mainFrame().width();
    auto ratio = sensorAspectRatio();
    if (!ratio)
        return gfx::Rect(0, 0, usableWidth, height);
    double r = *ratio;
    // With 390 usable points and a ratio of 1.5 the full width needs 260 of height. A band of 200
    // gives 300 by 200 at x 45; a band of 300 gives 390 by 260 at x 0.
    double h = usableWidth / r >= height ? height : usableWidth / r;
    double w = h * r;
    // Dividing by the ratio and multiplying again can round to just over the usable width, which
    // would make x negative.
    if (w > usableWidth) {
        w = usableWidth;
        h = usableWidth / r;
    }
    return gfx::Rect((usableWidth - w) / 2, 0, w, h);
}

void StandardVideoViewController::viewWillAppear(bool animated)
{
    DefaultViewController::viewWillAppear(animated);
    m_onDisplay = true;
    std::uint64_t appearance = ++m_appearance;
    if (!runsCamera())
        return;
    // The pending start holds the screen until it has run. A screen that has left the display meanwhile (or left
    // and come back, which schedules its own start) keeps its camera off.
    auto screen = std::static_pointer_cast<StandardVideoViewController>(shared_from_this());
    delay(captureStartDelay, [screen, appearance] {
        if (screen->m_onDisplay && screen->m_appearance == appearance && screen->m_previewView)
            screen->m_previewView->startCapture();
    });
}

void StandardVideoViewController::viewWillDisappear(bool animated)
{
    DefaultViewController::viewWillDisappear(animated);
    m_onDisplay = false;
    if (runsCamera() && m_previewView)
        m_previewView->stopCapture();
}

}
