/*
 * Keeps a frame-line set-up as keyed values of a store object and guards the numbers that stand
 * for enum cases. The raw-value readers share one lookup: the getters use it to fall back to a
 * default, and setUp uses it to reject a number before it is written. Setting the defaults, taking
 * over a dictionary and changing the line colour each write their values first and then save once.
 */
#include "app/cameradata/FramelineMarkings.h"

#include "app/cameradata/SetupLimits.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberTexts.h"

#include <functional>

namespace orv {

namespace {

// Compares numbers instead of casting raw to the enum, because a cast would also accept a number
// that names no case. For Shading, 25 gives percent25, while 30 matches nothing and gives an empty
// result. A new case must be added to its reader's list too, or its stored value reads as unknown.
template <class E> std::optional<E> caseOf(std::int64_t raw, std::initializer_list<E> cases)
{
    for (auto value : cases) {
        if (static_cast<std::int64_t>(value) == raw)
            return value;
    }
    return std::nullopt;
}

}

std::optional<FramelineMarkings::Style> FramelineMarkings::style(std::int64_t raw)
{
    return caseOf(raw,
        { Style::fullRectangle, Style::topAndBottom, Style::leftAndRight, Style::corners, Style::verticalCorners,
            Style::horizontalCorners });
}

std::optional<FramelineMarkings::StyleSize> FramelineMarkings::styleSize(std::int64_t raw)
{
    return caseOf(raw, { StyleSize::small, StyleSize::medium, StyleSize::large, StyleSize::extraLarge });
}

std::optional<FramelineMarkings::Shading> FramelineMarkings::shading(std::int64_t raw)
{
    return caseOf(
        raw, { Shading::percent0, Shading::percent25, Shading::percent50, Shading::percent75, Shading::percent100 });
}

std::optional<FramelineMarkings::LineStyle> FramelineMarkings::lineStyle(std::int64_t raw)
{
    return caseOf(raw, { LineStyle::solid, LineStyle::dashed });
}

std::optional<FramelineMarkings::CenterMarker> FramelineMarkings::centerMarker(std::int64_t raw)
{
    return caseOf(raw,
        { CenterMarker::none, CenterMarker::cross, CenterMarker::smallCross, CenterMarker::dot,
            CenterMarker::smallDot });
}

std::string FramelineMarkings::string(Shading value)
{
    // The enumerator's number is the percentage itself.
    return std::to_string(static_cast<std::int64_t>(value)) + "%";
}

void FramelineMarkings::setDefaultValues()
{
    setValue("aspectRatio", 1.78);
    setValue("style", static_cast<std::int64_t>(Style::fullRectangle));
    setValue("styleSize", static_cast<std::int64_t>(StyleSize::medium));
    setValue("lineWidth", 2);
    setValue("lineStyle", static_cast<std::int64_t>(LineStyle::solid));
    setValue("lineHex", "FFFFFF");
    setValue("scaling", 1.0);
    setValue("positionH", 0.0);
    setValue("positionV", 0.0);
    setValue("currentMarkings", true);
    setValue("cameraAspectRatio", 1.33);
    setValue("centerMarker", static_cast<std::int64_t>(CenterMarker::none));
    setValue("centerMarkerLineWidth", 2);
    setValue("name", "");
    setValue("timeStamp", pf::Date::now());
    (void)save(*this); // discard: a failed save is told to the user by its store
}

void FramelineMarkings::setUp(const pf::PropertyList& dictionary)
{
    auto stamp = dictionary.find("timeStamp");
    auto date = stamp ? stamp->getIf<pf::Date>() : nullptr;
    // A missing stamp, or one that is not a date, becomes the present time.
    setValue("timeStamp", date ? *date : pf::Date::now());
    setValue("currentMarkings", true);

    // Writes a key only when it is present, reads as an integer and passes its check; otherwise
    // setValue is not called. A centerMarker of 7 is dropped this way, and the keys after it are
    // still taken.
    auto integerKey = [&](const char* key, const std::function<bool(std::int64_t)>& valid) {
        auto value = dictionary.find(key);
        if (auto number = value ? value->asInteger() : std::nullopt; number && valid(*number))
            setValue(key, *number);
    };
    auto realKey = [&](const char* key, bool (*valid)(double)) {
        auto value = dictionary.find(key);
        if (auto number = value ? value->asReal() : std::nullopt; number && valid(*number))
            setValue(key, *number);
    };
    auto textKey = [&](const char* key) {
        if (auto value = dictionary.find(key); value && value->asString())
            setValue(key, *value->asString());
    };
    // The limit check takes a double, while widths are stored as integers.
    auto width = [](std::int64_t value) { return limits::lineWidth(static_cast<double>(value)); };
    auto anyRatio = [](double value) { return limits::frameAspectRatio(value); };

    integerKey("style", [](std::int64_t raw) { return style(raw).has_value(); });
    integerKey("styleSize", [](std::int64_t raw) { return styleSize(raw).has_value(); });
    integerKey("lineWidth", width);
    integerKey("shading", [](std::int64_t raw) { return shading(raw).has_value(); });
    // The plus turns the captureless lambda into the plain function pointer that realKey takes.
    realKey("cameraAspectRatio", +anyRatio);
    realKey("positionH", limits::framePosition);
    realKey("positionV", limits::framePosition);
    textKey("lineHex");
    textKey("name");
    integerKey("centerMarkerLineWidth", width);
    realKey("scaling", limits::frameScaling);
    integerKey("lineStyle", [](std::int64_t raw) { return lineStyle(raw).has_value(); });
    realKey("aspectRatio", limits::frameAspectRatio);
    integerKey("centerMarker", [](std::int64_t raw) { return centerMarker(raw).has_value(); });
    (void)save(*this); // discard: a failed save is told to the user by its store
}

gfx::Color FramelineMarkings::lineColor() const
{
    // The colour is read at full opacity; shading has its own key.
    return colorFromHexString(lineHex(), 1.0);
}

void FramelineMarkings::setLineColor(const gfx::Color& color)
{
    setValue("lineHex", hexString(color));
    (void)save(*this); // discard: a failed save is told to the user by its store
}

std::string FramelineMarkings::fulltTitle() const
{
    if (!name().empty())
        return name();
    // Scaling is stored as a fraction, so 0.9 is shown as 90%. A set-up fresh from
    // setDefaultValues has an empty name and gets this text.
    return "Aspect Ratio: " + roundTo(aspectRatio(), 2) + ":1 / Image Scaling: " + roundTo(scaling() * 100, 0) + "%";
}

}
