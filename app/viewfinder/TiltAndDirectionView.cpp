/*
 * Lays out two text lines and a triangle once, then refreshes them whenever the location service
 * calls back. The service's numbers are read at that moment and not kept here. Creation registers
 * the view as the service's tilt delegate, replacing the one before it.
 */
#include "app/viewfinder/TiltAndDirectionView.h"

#include "app/viewfinder/TriangleView.h"

#include "app/foundation/DeviceFacts.h"
#include "app/foundation/NumberRounding.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Assert.h"

#include <numbers>

namespace orv {

namespace {

// Halves go away from zero: 42.5 becomes 45, -42.5 becomes -45, and 42.4 becomes 40.
double toFive(double degrees)
{
    return roundedToMultiple(degrees, RoundingRule::toNearestOrAwayFromZero, 5.0);
}

}

std::shared_ptr<TiltAndDirectionView> TiltAndDirectionView::create(
    gfx::Rect frame, std::shared_ptr<LocationAndDirection> locationManager)
{
    ORV_ASSERT(locationManager, "the tilt readout needs the location service");
    auto view = std::shared_ptr<TiltAndDirectionView>(new TiltAndDirectionView(frame, std::move(locationManager)));
    // Must wait until the shared pointer owns the view: build() calls shared_from_this(), which
    // throws inside a constructor.
    view->build();
    return view;
}

TiltAndDirectionView::TiltAndDirectionView(gfx::Rect frame, std::shared_ptr<LocationAndDirection> locationManager)
    : View(frame)
    , m_locationManager(std::move(locationManager))
{
}

void TiltAndDirectionView::build()
{
    double W = bounds().width(), H = bounds().height();
    double fontSize = isIpad() ? 15 : 13;
    m_triangle = TriangleView::create({ 0, 0, 13, 13 });
    addSubview(m_triangle);
    // The triangle ends 5 points left of the middle, where the tilt text begins, so the pair reads
    // as one line.
    setRightX(*m_triangle, W / 2 - 5);
    m_tiltLabel = StandardLabel::create({ W / 2, 0, W / 2, H / 2 }, fontSize, gfx::TextAlignment::left, "");
    m_tiltLabel->setTextColor(gfx::Color::white());
    addSubview(m_tiltLabel);
    setCenterY(*m_triangle, centerY(*m_tiltLabel));
    m_locationManager->tiltDelegate = std::static_pointer_cast<TiltAndDirectionView>(shared_from_this());
    m_headingLabel = StandardLabel::create({ 0, H / 2, W, H / 2 }, fontSize, gfx::TextAlignment::center, "");
    addSubview(m_headingLabel);
    m_headingLabel->setTextColor(gfx::Color::white());
    setBackgroundColor(gfx::Color::clear());
}

void TiltAndDirectionView::updateTiltAndDirection()
{
    ORV_ASSERT_MAIN_THREAD();
    // Rounded once for both the number and the compass name, so the two agree.
    double heading = toFive(m_locationManager->compassBearing());
    // Without a compass no heading ever comes: 0 would read as north.
    m_headingLabel->setText(m_locationManager->hasHeading()
            ? roundTo(heading, 0) + "° (" + compassDirection(heading) + ")"
            : std::string("No heading"));
    // Nor a tilt without a motion sensor: 0 would read as level.
    m_tiltLabel->setText(m_locationManager->hasTilt() ? roundToDegrees(toFive(m_locationManager->currentTilt()), 0)
                                                      : std::string("No tilt"));
    // The triangle points up at rest, so half a turn makes it point down.
    auto turn
        = m_locationManager->up() ? gfx::AffineTransform::identity() : gfx::AffineTransform::rotation(std::numbers::pi);
    auto triangle = m_triangle;
    // The block captures locals by reference, which relies on animate running it before it
    // returns.
    ui::View::animate(
        0.4, 0, ui::AnimationOptions { ui::AnimationCurve::linear }, [&] { triangle->setTransform(turn); });
    setNeedsDisplay();
}

}
