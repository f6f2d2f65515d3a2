#pragma once
// FramelineMarkings: one frame-line set-up (aspect ratio, outline, scale, position, line and shading) of the user's.

#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Color.h"
#include "platform/store/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// A frame-line set-up, shown over the picture while `currentMarkings` is on. Main thread only.
class FramelineMarkings : public store::Object {
public:
    enum class Style : std::int64_t {
        fullRectangle = 0,
        topAndBottom,
        leftAndRight,
        corners,
        verticalCorners,
        horizontalCorners
    };
    enum class StyleSize : std::int64_t { small = 1, medium, large, extraLarge };
    enum class Shading : std::int64_t {
        percent0 = 0,
        percent25 = 25,
        percent50 = 50,
        percent75 = 75,
        percent100 = 100
    };
    enum class LineStyle : std::int64_t { solid = 0, dashed = 1 };
    enum class CenterMarker : std::int64_t { none = 0, cross, smallCross, dot, smallDot };

    using Object::Object;

    // The raw-value readers give no case for a stored value outside the listed ones.
    static std::optional<Style> style(std::int64_t raw);
    static std::optional<StyleSize> styleSize(std::int64_t raw);
    static std::optional<Shading> shading(std::int64_t raw);
    static std::optional<LineStyle> lineStyle(std::int64_t raw);
    static std::optional<CenterMarker> centerMarker(std::int64_t raw);
    static double opacity(Shading value) { return static_cast<double>(value) / 100; }
    /// "25%".
    static std::string string(Shading);
    static LineStyle toggle(LineStyle value)
    {
        return value == LineStyle::solid ? LineStyle::dashed : LineStyle::solid;
    }

    double aspectRatio() const { return real("aspectRatio"); }
    Style style() const { return style(integer("style")).value_or(Style::fullRectangle); }
    StyleSize styleSize() const { return styleSize(integer("styleSize")).value_or(StyleSize::small); }
    Shading shading() const { return shading(integer("shading")).value_or(Shading::percent0); }
    std::int64_t lineWidth() const { return integer("lineWidth"); }
    LineStyle lineStyle() const { return lineStyle(integer("lineStyle")).value_or(LineStyle::solid); }
    std::string lineHex() const { return Object::string("lineHex"); }
    double scaling() const { return real("scaling"); }
    double positionH() const { return real("positionH"); }
    double positionV() const { return real("positionV"); }
    double cameraAspectRatio() const { return real("cameraAspectRatio"); }
    CenterMarker centerMarker() const { return centerMarker(integer("centerMarker")).value_or(CenterMarker::none); }
    std::int64_t centerMarkerLineWidth() const { return integer("centerMarkerLineWidth"); }
    std::string name() const { return Object::string("name"); }
    std::optional<pf::Date> timeStamp() const { return date("timeStamp"); }
    bool currentMarkings() const { return boolean("currentMarkings"); }
    void setCurrentMarkings(bool value) { setValue("currentMarkings", value); }

    /// The defaults of a set-up made in the editor (shown, 1.78, a white full rectangle); then saves.
    void setDefaultValues();
    /// Takes a set-up over from its dictionary form and saves it. It is shown; a value of the wrong kind, a raw
    /// value that names no case or a number outside the drawable ranges is skipped and keeps the current value.
    void setUp(const pf::PropertyList& dictionary);
    ObjectDictionary dictionary() const { return toDict(*this); }
    gfx::Color lineColor() const;
    void setLineColor(const gfx::Color&);
    /// The name, or "Aspect Ratio: 1.78:1 / Image Scaling: 100%" without one.
    std::string fulltTitle() const;

    // The editor's option lists.
    std::vector<Style> frameTypes { Style::fullRectangle, Style::topAndBottom, Style::leftAndRight, Style::corners,
        Style::verticalCorners, Style::horizontalCorners };
    const std::vector<std::string> aspectRatios { "1.33", "1.66", "1.78", "1.85", "2.0", "2.39" };
    const std::vector<Shading> shadings { Shading::percent0, Shading::percent25, Shading::percent50, Shading::percent75,
        Shading::percent100 };
    const std::vector<std::int64_t> lineThicknesses { 1, 2, 3, 4, 5 };
    const std::vector<CenterMarker> centerOptions { CenterMarker::none, CenterMarker::cross, CenterMarker::smallCross,
        CenterMarker::dot, CenterMarker::smallDot };
};

}
