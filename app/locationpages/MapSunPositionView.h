#pragma once
// MapSunPositionView: the sun's positions over a day drawn as arrows around the middle of a north-up map.

#include "app/location/DaysData.h"
#include "platform/core/Date.h"
#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace orv {

class StandardLabel;

/// The arrow of one marker: a thin shaft down to a head whose tip points at the bottom middle. Main thread only.
class SunArrowView : public ui::View {
public:
    static std::shared_ptr<SunArrowView> create(gfx::Rect frame, gfx::Color color);
    const gfx::Color& colorToUse() const { return m_colorToUse; }
    void setColorToUse(gfx::Color);

    /// The arrow's outline in a frame, for drawing and tests.
    static gfx::BezierPath sunArrowPath(gfx::Rect mainFrame);

protected:
    SunArrowView(gfx::Rect frame, gfx::Color color);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    gfx::Color m_colorToUse;
};

/// One marker: a strip as tall as the overlay, turned to the sun's azimuth about its centre, with the arrow and the
/// time pill at its outer end; the pill is turned back so its text stays upright. Main thread only.
class SunHourPositionView : public ui::View {
public:
    static std::shared_ptr<SunHourPositionView> create(gfx::Rect frame);
    const std::shared_ptr<StandardLabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<SunArrowView>& arrow() const { return m_arrow; }
    void setArrowColor(gfx::Color);
    /// The pill of sunrise and sunset: highlight blue with black text.
    void sunriseSunset();
    /// White with black text.
    void moonRise();
    double azimuth() const { return m_azimuth; }
    void setAzimuth(double degrees);

protected:
    explicit SunHourPositionView(gfx::Rect frame);

private:
    std::shared_ptr<StandardLabel> m_titleLabel;
    std::shared_ptr<SunArrowView> m_arrow;
    double m_azimuth { 0 };
};

/// A transparent overlay that takes no touches. Each update computes the day at `location` for `date` and
/// `timeZoneOffset` and rebuilds a centre dot and one marker each for sunrise, for every whole daylight hour standing
/// more than 7° from the hour before and 10° from sunrise and sunset, and for sunset; the sunrise marker lies on top.
/// Rebuilt on every layout pass too. Main thread only.
class MapSunPositionView : public ui::View {
public:
    static std::shared_ptr<MapSunPositionView> create(gfx::Rect frame);

    pf::Date date;
    std::optional<loc::Coordinate> location;
    double timeZoneOffset { 0 };

    const std::vector<std::shared_ptr<SunHourPositionView>>& suns() const { return m_suns; }
    const std::optional<DaysData>& daysData() const { return m_daysData; }
    /// The sun at a clock time of the date at the place; none without a place.
    std::optional<SunPosition> sunPositionFor(int hour, int minute) const;
    /// The positions the markers show, in order: sunrise, the kept hours, sunset.
    std::vector<SunPosition> positionsToShow() const;
    void updateSuns();

protected:
    explicit MapSunPositionView(gfx::Rect frame);
    void layoutSubviews() override;

private:
    CivilTime day() const;

    std::vector<std::shared_ptr<SunHourPositionView>> m_suns;
    std::optional<DaysData> m_daysData;
};

}
