#pragma once
// SunpathView: one day of the sun at one place drawn as a filled shape, sunrise at the left edge and sunset at the
// right, elevation 0° at the bottom and 90° at the top, with the rise, length-of-day and set captions below it.

#include "app/location/DaysData.h"
#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace ui {
class Label;
}

namespace orv {

/// Whether the view is shown on screen or rendered into a printed page; chooses the background at creation.
enum class SunpathStyle { screen, print };

/// Rebuilds every subview and the shape whenever the day is set and on every layout pass. The three captions sit
/// side by side in a 30 point strip directly below the bounds (the view does not clip them); the host leaves room
/// for them. A day without sunrise or sunset gets no shape, only a notice inside the bounds. Main thread only.
class SunpathView : public ui::View {
public:
    static std::shared_ptr<SunpathView> create(gfx::Rect frame, SunpathStyle = SunpathStyle::screen);

    const std::optional<DaysData>& daysData() const { return m_daysData; }
    /// Runs updateData(), whatever the value.
    void setDaysData(std::optional<DaysData>);

    /// The filled shape in the view's own points; empty before a rebuild and when no sample is above −10°.
    const std::optional<gfx::BezierPath>& sunBezier() const { return m_sunBezier; }
    const std::shared_ptr<ui::Label>& riseLabel() const { return m_riseLabel; }
    const std::shared_ptr<ui::Label>& setLabel() const { return m_setLabel; }
    const std::shared_ptr<ui::Label>& lodLabel() const { return m_lodLabel; }
    /// "no sunrise" on a polar night, "sun does not set" on a polar day; null on a day that rises and sets.
    const std::shared_ptr<ui::Label>& noticeLabel() const { return m_noticeLabel; }
    bool forPrint() const { return m_forPrint; }

    /// Throws every subview away and builds the captions, the 30° and 60° lines, the axis caption and the shape
    /// again for the current size and day.
    void updateData();
    /// The light grey background of a printed page.
    void exportColours();
    /// The vertical position of an elevation in degrees: 0° at the bottom edge, 90° at the top.
    double heightForElevation(double elevation) const;

protected:
    SunpathView(gfx::Rect frame, SunpathStyle);
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::shared_ptr<ui::Label> addLabel();
    void addLine(double elevaton);
    void addNotice(const char* text);
    std::optional<gfx::BezierPath> makeSunBezier(const DaysData&) const;

    std::optional<DaysData> m_daysData;
    std::optional<gfx::BezierPath> m_sunBezier;
    std::shared_ptr<ui::Label> m_riseLabel;
    std::shared_ptr<ui::Label> m_setLabel;
    std::shared_ptr<ui::Label> m_lodLabel;
    std::shared_ptr<ui::Label> m_noticeLabel;
    bool m_forPrint { false };
};

}
