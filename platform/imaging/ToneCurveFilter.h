#pragma once
// ToneCurveFilter: maps each channel through curves drawn through control points.

#include "platform/core/Mutex.h"
#include "platform/graphics/Point.h"
#include "platform/imaging/UnaryFilter.h"

#include <array>
#include <vector>

namespace img {

/// Four curves (composite, red, green, blue), each through control points with x the input and y the output level
/// in 0…1, joined by a natural cubic spline; a channel goes through its own curve and then the composite one.
/// A curve with fewer than two points is the identity. Thread-safe.
class ToneCurveFilter final : public UnaryFilter {
public:
    static std::shared_ptr<ToneCurveFilter> create();

    void setRgbCompositeControlPoints(std::vector<gfx::Point>);
    void setRedControlPoints(std::vector<gfx::Point>);
    void setGreenControlPoints(std::vector<gfx::Point>);
    void setBlueControlPoints(std::vector<gfx::Point>);
    std::vector<gfx::Point> rgbCompositeControlPoints() const;
    std::vector<gfx::Point> redControlPoints() const;
    std::vector<gfx::Point> greenControlPoints() const;
    std::vector<gfx::Point> blueControlPoints() const;

    Image outputImage(const Image& input) const override;

private:
    ToneCurveFilter() = default;
    mutable pf::Mutex m_mutex;
    std::array<std::vector<gfx::Point>, 4> m_points ORV_GUARDED_BY(m_mutex); // Composite, red, green, blue.
};

/// The 256-entry table of a curve through the points (identity for fewer than two).
std::array<std::uint8_t, 256> toneCurveTable(std::vector<gfx::Point> points);

}
