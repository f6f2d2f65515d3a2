// The hourly sun overlay: its markers, their arrows and pills, and the choice of hours.
#include "app/locationpages/MapSunPositionView.h"

#include "app/foundation/DeviceFacts.h"
#include "app/location/PlaceTime.h"
#include "app/shell/AppConstants.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <numbers>

namespace orv {

// Shows the sun's course over a day as arrow markers around the centre of the view, each turned to
// its azimuth and carrying its clock time in a pill. Setting the date, place or offset redraws
// nothing by itself: updateSuns has to run, directly or through a layout pass. It works out the
// day's data first, lets positionsToShow choose from that data, and then builds a new marker for
// each chosen position. A marker is a strip as tall as the view and turned about its middle, so
// whatever sits at the strip's top ends up at the azimuth on the rim.
std::shared_ptr<SunArrowView> SunArrowView::create(gfx::Rect frame, gfx::Color color)
{
    return std::shared_ptr<SunArrowView>(new SunArrowView(frame, color));
}

SunArrowView::SunArrowView(gfx::Rect frame, gfx::Color color)
    : View(frame)
    , m_colorToUse(color)
{
    setBackgroundColor(gfx::Color::clear());
}

void SunArrowView::setColorToUse(gfx::Color color)
{
    m_colorToUse = color;
    // The colour is read only in draw, so without this the arrow would keep its old colour on
    // screen.
    setNeedsDisplay();
}

// The head keeps its height of 14 points at the bottom while the shaft takes up the rest. In a
// frame of 10 by 50 the head box is (1, 35, 8, 14): the shaft starts at y 1.38, the shoulders lie
// at y 38.21 and the tip at about (5.04, 48.21).
gfx::BezierPath SunArrowView::sunArrowPath(gfx::Rect frame)
{
    gfx::Rect head(frame.minX() + 1, frame.minY() + frame.height() - 15, frame.width() - 2, 14);
    gfx::BezierPath path;
    path.moveTo({ head.minX() + 0.50483 * head.width(), head.maxY() - 0.79 });
    path.lineTo({ head.minX() + 1, head.minY() + 3.21 });
    path.lineTo({ head.minX() + 0.3941 * head.width(), head.minY() + 3.21 });
    path.lineTo({ frame.minX() + 0.425 * frame.width(), frame.minY() + 1.38 });
    path.lineTo({ frame.minX() + 0.55435 * frame.width(), frame.minY() + 1.38 });
    path.lineTo({ head.minX() + 0.58439 * head.width(), head.minY() + 3.21 });
    path.lineTo({ head.maxX() - 0.83, head.minY() + 3.21 });
    path.close();
    return path;
}

void SunArrowView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // The saved state keeps the shadow and the fill colour from reaching whatever is drawn next in
    // this context.
    context.saveState();
    context.setShadow({ 1, 1 }, 2, gfx::Color::black().withAlpha(0.29));
    context.setFillColor(m_colorToUse);
    context.fillPath(sunArrowPath(bounds()));
    context.restoreState();
}

std::shared_ptr<SunHourPositionView> SunHourPositionView::create(gfx::Rect frame)
{
    return std::shared_ptr<SunHourPositionView>(new SunHourPositionView(frame));
}

SunHourPositionView::SunHourPositionView(gfx::Rect frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clear());
    // The arrow goes in before the label, so the 16-point pill covers the top of the 50-point
    // arrow and the head stays visible below it, pointing towards the map's centre.
    m_arrow = SunArrowView::create(gfx::Rect(0, 0, 10, 50), brightOrange());
    addSubview(m_arrow);
    horizontallyCenterInSuperView(*m_arrow);
    m_titleLabel = StandardLabel::create(
        gfx::Rect(0, 0, frame.width(), 16), isIphone6OrSmaller() ? 10 : 12, gfx::TextAlignment::center);
    addSubview(m_titleLabel);
    m_titleLabel->setBackgroundColor(gfx::Color::black());
    m_titleLabel->setTextColor(gfx::Color::white());
    makeCircle(*m_titleLabel);
    m_titleLabel->setText("10");
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);
    horizontallyCenterInSuperView(*m_titleLabel);
}

void SunHourPositionView::setArrowColor(gfx::Color color)
{
    m_arrow->setColorToUse(color);
}

void SunHourPositionView::sunriseSunset()
{
    m_titleLabel->setBackgroundColor(hilightBlue());
    m_titleLabel->setTextColor(gfx::Color::black());
}

void SunHourPositionView::moonRise()
{
    m_titleLabel->setBackgroundColor(gfx::Color::white());
    m_titleLabel->setTextColor(gfx::Color::black());
}

// An azimuth of 90 becomes about 1.571 radians and brings the strip's top to the east side. The
// label gets the same angle negated, which cancels the turn for its text. Both transforms are set,
// not added to, so repeated calls don't build up.
void SunHourPositionView::setAzimuth(double degrees)
{
    m_azimuth = degrees;
    double radians = degrees * std::numbers::pi / 180;
    setTransform(gfx::AffineTransform::rotation(radians));
    m_titleLabel->setTransform(gfx::AffineTransform::rotation(-radians));
}

std::shared_ptr<MapSunPositionView> MapSunPositionView::create(gfx::Rect frame)
{
    return std::shared_ptr<MapSunPositionView>(new MapSunPositionView(frame));
}

MapSunPositionView::MapSunPositionView(gfx::Rect frame)
    : View(frame)
    , date(pf::Date::now())
{
}

// The strips are cut to the height of the bounds, so a new size needs new markers.
void MapSunPositionView::layoutSubviews()
{
    View::layoutSubviews();
    updateSuns();
}

// With an offset of 2 hours, 23:30 UTC becomes 01:30 and the following day is returned. The offset
// may be fractional: 5.5 moves the date by 19800 seconds.
CivilTime MapSunPositionView::day() const
{
    // The place's calendar day: the date moved by the place's offset, read on a UTC clock.
    auto civil = civilTimeInZone(pf::Date::fromSecondsSince1970(date.secondsSince1970 + timeZoneOffset * 3600), "UTC");
    return civil.value_or(CivilTime {});
}

std::optional<SunPosition> MapSunPositionView::sunPositionFor(int hour, int minute) const
{
    if (!location)
        return std::nullopt;
    SunPosition position(day(), hour, minute, *location, timeZoneOffset);
    // The setting is copied at this moment, so a later change shows only after the next update.
    position.useMilitaryTime = shell::useMilitaryTime;
    return position;
}

std::vector<SunPosition> MapSunPositionView::positionsToShow() const
{
    std::vector<SunPosition> positions;
    // Nothing is returned before updateSuns has run with a place, nor on a day that lacks a
    // sunrise or a sunset. Otherwise the list holds at least those two.
    if (!m_daysData || !m_daysData->sunrisePosition || !m_daysData->sunsetPosition)
        return positions;
    const auto& days = *m_daysData;
    double sunriseAzimuth = days.sunrisePosition->azimuth;
    double sunsetAzimuth = days.sunsetPosition->azimuth;
    positions.push_back(*days.sunrisePosition);
    // The casts cut off the fraction: a sunrise at 6.4 and a sunset at 18.7 give the hours 7 to
    // 18. A sunrise at exactly 6.0 also starts at 7, as its own marker already stands for 6.
    int firstHour = static_cast<int>(days.decimalSunrise() + 1);
    int lastHour = static_cast<int>(days.decimalSunset());
    double previousAzimuth = 0;
    for (int hour = firstHour; hour <= lastHour; ++hour) {
        auto position = sunPositionFor(hour, 0);
        if (!position || !position->isValid())
            continue;
        if (std::abs(previousAzimuth - position->azimuth) > 7 && std::abs(sunsetAzimuth - position->azimuth) > 10
            && std::abs(sunriseAzimuth - position->azimuth) > 10)
            positions.push_back(*position);
        // Hours that are skipped for closeness count here too, so the next one is measured from
        // its direct neighbour and not from the last marker kept. With 100°, 105° and 113°, the
        // second is dropped and the third kept, being 8° from 105°. Invalid hours never get this
        // far.
        previousAzimuth = position->azimuth;
    }
    positions.push_back(*days.sunsetPosition);
    // The sunrise and sunset positions come from the day's data and not through sunPositionFor, so
    // they need the setting here.
    for (auto& position : positions)
        position.useMilitaryTime = shell::useMilitaryTime;
    return positions;
}

void MapSunPositionView::updateSuns()
{
    setBackgroundColor(gfx::Color::clear());
    setUserInteractionEnabled(false);
    empty(*this);
    m_suns.clear();
    if (!location) {
        // Dropping the data keeps daysData and positionsToShow from answering for the former
        // place.
        m_daysData.reset();
        return;
    }
    // This must come before positionsToShow, which reads the data.
    m_daysData.emplace(day(), *location, timeZoneOffset, 60);
    m_daysData->useMilitaryTime = shell::useMilitaryTime;
    auto dot = makeView<ui::View>(4);
    dot->setBackgroundColor(gfx::Color::black());
    addSubview(dot);
    makeCircle(*dot);
    centerInSuperView(*dot);
    auto positions = positionsToShow();
    double width = isIphone6OrSmaller() ? 30 : 40;
    for (size_t index = 0; index < positions.size(); ++index) {
        auto marker = SunHourPositionView::create(gfx::Rect(0, 0, width, bounds().height()));
        addSubview(marker);
        centerInSuperView(*marker);
        // A list that isn't empty has two or more entries, so no marker is both rise and set.
        bool rise = index == 0, set = index + 1 == positions.size();
        // Sunrise and sunset read as the sun panel reads them, to the minute; the hours between are on the hour.
        marker->titleLabel()->setText(rise ? m_daysData->prettySunrise()
                : set                      ? m_daysData->prettySunset()
                                           : positions[index].truncatedTime());
        if (rise || set)
            marker->sunriseSunset();
        marker->setAzimuth(positions[index].azimuth);
        m_suns.push_back(marker);
    }
    if (!m_suns.empty())
        bringSubviewToFront(m_suns.front());
}

}
