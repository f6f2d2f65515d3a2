#pragma once
// VIPhotoshopCurvesData: the tone curves of a Photoshop curves file (".acv"), as control points from 0 to 1.

#include "platform/core/Result.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace img {
class ToneCurveFilter;
}

namespace orv {

/// Keeps the file's bytes so it can be archived and restored. Treated as unchanging once made; any thread.
class VIPhotoshopCurvesData : public std::enable_shared_from_this<VIPhotoshopCurvesData> {
public:
    using Curve = std::vector<gfx::Point>;

    /// A file that cannot be read counts as empty: no object.
    static std::shared_ptr<VIPhotoshopCurvesData> createWithURL(const std::filesystem::path&);
    /// No object for empty data. Prints "total curves N". A file shorter than the counts it declares keeps the
    /// curves read whole before its end.
    static std::shared_ptr<VIPhotoshopCurvesData> createWithData(std::span<const std::uint8_t>);
    /// From a keyed archive holding the bytes under "VIPhotoshopCurvesDataContent" (data only); no object without.
    static std::shared_ptr<VIPhotoshopCurvesData> createWithArchive(std::span<const std::uint8_t>);
    /// The keyed archive of the bytes.
    pf::Result<std::vector<std::uint8_t>> archive() const;
    /// The same object: it never changes.
    std::shared_ptr<const VIPhotoshopCurvesData> copy() const { return shared_from_this(); }

    std::uint16_t version() const { return m_version; }
    void setVersion(std::uint16_t version) { m_version = version; }
    const std::vector<Curve>& curves() const { return m_curves; }
    void setCurves(std::vector<Curve> curves) { m_curves = std::move(curves); }
    const std::vector<std::uint8_t>& data() const { return m_data; }
    void setData(std::vector<std::uint8_t> data) { m_data = std::move(data); }

    /// Curves 0 to 3 of the file; none when it has fewer.
    std::optional<Curve> RGBCompositeCurvePoints() const { return curve(0); }
    std::optional<Curve> redCurvePoints() const { return curve(1); }
    std::optional<Curve> greenCurvePoints() const { return curve(2); }
    std::optional<Curve> blueCurvePoints() const { return curve(3); }

private:
    VIPhotoshopCurvesData() = default;
    std::optional<Curve> curve(std::size_t index) const;

    std::uint16_t m_version { 0 };
    std::vector<Curve> m_curves;
    std::vector<std::uint8_t> m_data;
};

/// A tone-curve filter with the composite, blue, red and green curves of a curves file; a curve the file lacks (or
/// a file that cannot be read) leaves that curve straight.
std::shared_ptr<img::ToneCurveFilter> toneCurveFilterWithPhotoshopCurves(const std::filesystem::path&);

}
