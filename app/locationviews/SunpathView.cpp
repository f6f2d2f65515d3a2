// The sun path view: the day's samples as a filled shape with its elevation lines and captions.
#include "app/locationviews/SunpathView.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace orv {

namespace {

// Samples at or below this elevation are left out. Those between it and 0° stay in, so the outline
// runs on past the bottom edge instead of stopping short of it.
constexpr double lowestDrawnElevation = -10;
constexpr double captionHeight = 30;
constexpr double axisCaptionWidth = 15;
constexpr const char* noSunriseText = "no sunrise";
constexpr const char* sunDoesNotSetText = "sun does not set";

gfx::Color screenBackground()
{
    return colorByChangingAlphaTo(gfx::Color::black(), 0.2);
}

// Hours from sunrise to a sample's clock time. The clock day can cut the sun's day in two (a sunset after
// midnight, a sunrise before it), so the time is taken round the clock and the night is centred on the gap
// between sunset and the next sunrise: samples after sunset stay right of it and samples before sunrise left.
double hoursAfterSunrise(double clockTime, double sunrise, double lengthOfDay)
{
    // fmod keeps the sign of its first operand, so a time before sunrise comes out negative and is
    // lifted by 24. With sunrise at 6, 20:00 gives 14, while 04:00 gives -2 and then 22.
    double hours = std::fmod(clockTime - sunrise, 24.0);
    if (hours < 0)
        hours += 24;
    // The cut is the middle of the night. For a 12 hour day it lies at 12 + 6 = 18, so the 22 of
    // 04:00 turns back into -2, left of sunrise, while the 14 of 20:00 stays to the right of
    // sunset at 12.
    if (hours >= lengthOfDay + (24 - lengthOfDay) / 2)
        hours -= 24;
    return hours;
}

}

std::shared_ptr<SunpathView> SunpathView::create(gfx::Rect frame, SunpathStyle style)
{
    return std::shared_ptr<SunpathView>(new SunpathView(frame, style));
}

SunpathView::SunpathView(gfx::Rect frame, SunpathStyle style)
    : ui::View(frame)
    , m_forPrint(style == SunpathStyle::print)
{
    setBackgroundColor(m_forPrint ? gfx::Color::lightGray() : screenBackground());
    setUserInteractionEnabled(false);
}

void SunpathView::setDaysData(std::optional<DaysData> day)
{
    ORV_ASSERT_MAIN_THREAD();
    m_daysData = std::move(day);
    updateData();
}

void SunpathView::exportColours()
{
    ORV_ASSERT_MAIN_THREAD();
    setBackgroundColor(gfx::Color::lightGray());
}

double SunpathView::heightForElevation(double elevation) const
{
    double height = bounds().height();
    // The vertical axis grows downwards. In a view 180 points high, 0° lies at 180, 30° at 120 and
    // 90° at 0; -10° gives 200, which is below the bounds.
    return height - (height / 90) * elevation;
}

void SunpathView::layoutSubviews()
{
    // All positions are worked out from the bounds as fixed frames, so a new size needs the whole
    // content built again.
    updateData();
}

void SunpathView::updateData()
{
    ORV_ASSERT_MAIN_THREAD();
    // The loop walks its own copy of the list, because removing a child changes the view's list.
    auto children = subviews();
    for (auto& child : children)
        child->removeFromSuperview();
    // The three captions are replaced on every rebuild, but the notice is made only for some days.
    // Without this line noticeLabel() would go on returning the notice of an earlier day.
    m_noticeLabel = nullptr;

    const double width = bounds().width();
    m_riseLabel = addLabel();
    m_riseLabel->setTextAlignment(gfx::TextAlignment::left);
    m_riseLabel->setFrame({ 5, m_riseLabel->frame().minY(), m_riseLabel->frame().width(), captionHeight });
    m_lodLabel = addLabel();
    m_lodLabel->setTextAlignment(gfx::TextAlignment::center);
    // Only the horizontal centre moves; the vertical one stays where addLabel() put it, in the
    // strip below the bounds.
    m_lodLabel->setCenter({ width / 2, m_lodLabel->center().y });
    m_setLabel = addLabel();
    m_setLabel->setTextAlignment(gfx::TextAlignment::right);
    m_setLabel->setFrame({ width - 5 - m_setLabel->frame().width(), m_setLabel->frame().minY(),
        m_setLabel->frame().width(), captionHeight });

    addLine(30);
    addLine(60);

    // Emptied before the day is examined, so that a missing, invalid or sunless day leaves no
    // earlier shape for draw() to paint.
    m_sunBezier.reset();
    // A rejected place or date has nothing true to say: the lines and the axis caption stay, without texts.
    if (m_daysData && m_daysData->isValid()) {
        const DaysData& day = *m_daysData;
        m_riseLabel->setText("Rise " + day.prettySunrise());
        m_lodLabel->setText("LOD " + day.prettyLengthOfDay());
        m_setLabel->setText("Set " + day.prettySunset());
        // A permanent day and a day with a sunrise but no sunset share one notice; whatever else
        // lacks one of the two events is reported as having no sunrise.
        if (day.hasRiseAndSet())
            m_sunBezier = makeSunBezier(day);
        else
            addNotice(day.permanentDay || day.dayKind() == SunDayKind::riseOnly ? sunDoesNotSetText : noSunriseText);
    }
    // The shape is painted by draw() and is not a subview, so replacing the path needs its own
    // request to repaint.
    setNeedsDisplay();

    const double height = bounds().height();
    // Made lying down, as long as the view is high, and then given a quarter turn. The centre is
    // set after the turn, half the caption's thickness from the right edge, so the upright strip
    // ends flush with that edge.
    auto axis = StandardLabel::create({ 0, 0, height, axisCaptionWidth }, 10);
    axis->setText("Elevation");
    axis->setTextColor(gfx::Color::white());
    addSubview(axis);
    axis->setTransform(gfx::AffineTransform::rotation(-std::numbers::pi / 2));
    axis->setCenter({ width - axisCaptionWidth / 2, height / 2 });
}

std::optional<gfx::BezierPath> SunpathView::makeSunBezier(const DaysData& day) const
{
    const double lengthOfDay = day.decimalLOD();
    // Negating the comparison catches NaN as well as zero and negative lengths; a zero length
    // would make the scale below infinite.
    if (!(lengthOfDay > 0) || !std::isfinite(lengthOfDay))
        return std::nullopt;
    const double width = bounds().width();
    const double height = bounds().height();
    // Points per hour. A view 300 points wide and a 12 hour day give 25, which puts sunrise at 0
    // and sunset at 300.
    const double scale = width / lengthOfDay;

    std::vector<gfx::Point> points;
    std::vector<std::pair<double, double>> samples; // Hours after sunrise, elevation.
    for (const auto& sample : day.sunPositions) {
        if (sample.elevation > lowestDrawnElevation)
            samples.emplace_back(
                hoursAfterSunrise(sample.decimalTime(), day.decimalSunrise(), lengthOfDay), sample.elevation);
    }
    if (samples.empty())
        return std::nullopt;
    // The samples may start in the middle of the sun's day, so they are put in order from sunrise;
    // otherwise the line would jump back across the view. Samples with equal times keep their
    // order.
    std::stable_sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    gfx::BezierPath path;
    bool first = true;
    for (const auto& [hours, elevation] : samples) {
        // A sample from before sunrise has negative hours and lands left of the view: half an hour
        // early at 25 points an hour gives -12.5.
        gfx::Point point { hours * scale, heightForElevation(elevation) };
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    // The last point lies on the bottom edge, 25 points in from the right, and close() draws the
    // straight line from there back to the first sample.
    path.lineTo({ width - 25, height });
    path.close();
    return path;
}

std::shared_ptr<ui::Label> SunpathView::addLabel()
{
    auto label = StandardLabel::create({ 0, 0, bounds().width() / 3, captionHeight }, 12);
    addSubview(label);
    // The top of the caption is the bounds' height, so it begins right under the shape. The
    // callers afterwards move it sideways only.
    label->setFrame({ label->frame().minX(), bounds().height(), label->frame().width(), captionHeight });
    return label;
}

void SunpathView::addLine(double elevaton)
{
    auto degrees = StandardLabel::create({ 0, 0, 10, 10 }, 10);
    degrees->setText(roundToDegrees(elevaton, 0));
    degrees->setTextColor(gfx::Color::white());
    degrees->sizeToFit();
    gfx::Rect fitted = degrees->frame();
    // The extra half of the fitted width is the gap between text and line: a text 12 points wide
    // gets a label of 18, and the line starts at 18.
    degrees->setFrame({ 0, fitted.minY(), fitted.width() * 1.5, fitted.height() });

    const double labelWidth = degrees->frame().width();
    auto line = ui::View::create({ labelWidth, heightForElevation(elevaton), bounds().width() - labelWidth, 1 });
    line->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::white(), 0.2));
    line->setUserInteractionEnabled(false);
    addSubview(line);

    // The line must be placed first, since the label takes its vertical centre from it.
    degrees->setCenter({ degrees->center().x, line->center().y });
    addSubview(degrees);
}

void SunpathView::addNotice(const char* text)
{
    m_noticeLabel = StandardLabel::create({ 0, 0, bounds().width(), bounds().height() }, 14);
    m_noticeLabel->setText(text);
    addSubview(m_noticeLabel);
}

void SunpathView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_sunBezier)
        return;
    context.setFillColor(appColor());
    context.fillPath(*m_sunBezier);
}

}
