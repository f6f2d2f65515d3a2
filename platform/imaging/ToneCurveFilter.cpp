// Tone curves: natural cubic splines through control points, baked into byte tables.

#include "platform/imaging/ToneCurveFilter.h"

#include "platform/core/Mutex.h"
#include "platform/imaging/NodesInternal.h"

#include <algorithm>
#include <cmath>

namespace img {

std::array<std::uint8_t, 256> toneCurveTable(std::vector<gfx::Point> points)
{
    std::array<std::uint8_t, 256> table {};
    // This must come before the sort: a NaN compares false with everything and would break the
    // ordering std::sort relies on.
    points.erase(std::remove_if(points.begin(), points.end(),
                     [](const gfx::Point& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }),
        points.end());
    std::sort(points.begin(), points.end(), [](const gfx::Point& a, const gfx::Point& b) { return a.x < b.x; });
    // std::unique drops only neighbours, hence after the sort. Two points at one x would make an
    // interval of zero width, which the steps below divide by.
    points.erase(
        std::unique(points.begin(), points.end(), [](const gfx::Point& a, const gfx::Point& b) { return a.x == b.x; }),
        points.end());
    if (points.size() < 2) {
        for (int i = 0; i < 256; ++i)
            table[i] = std::uint8_t(i);
        return table;
    }
    // Second derivatives of the natural spline (zero at both ends), by the tridiagonal algorithm.
    std::size_t n = points.size();
    // `second` first holds the elimination factors and, after the backward pass, the second
    // derivatives; `u` holds the reduced right-hand sides. With two points the forward loop does
    // not run, all stay zero and the curve is a straight line.
    std::vector<double> second(n, 0), u(n, 0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        double sig = (points[i].x - points[i - 1].x) / (points[i + 1].x - points[i - 1].x);
        double p = sig * second[i - 1] + 2;
        second[i] = (sig - 1) / p;
        // The change of slope at point i. For (0, 0), (0.5, 0.75), (1, 1) it is 0.5 − 1.5 = −1,
        // with sig 0.5 and p 2, so u[1] is −3 and so, in the end, is second[1].
        double d = (points[i + 1].y - points[i].y) / (points[i + 1].x - points[i].x)
            - (points[i].y - points[i - 1].y) / (points[i].x - points[i - 1].x);
        u[i] = (6 * d / (points[i + 1].x - points[i - 1].x) - sig * u[i - 1]) / p;
    }
    second[n - 1] = 0;
    // Testing before decrementing runs k from n − 2 down to 0 without the unsigned index wrapping.
    for (std::size_t k = n - 1; k-- > 0;)
        second[k] = second[k] * second[k + 1] + u[k];
    for (int i = 0; i < 256; ++i) {
        double x = i / 255.0, y;
        // Outside the points the curve is flat, not extended: with a first point at x = 0.2,
        // inputs 0 to 51 all take its y.
        if (x <= points.front().x) {
            y = points.front().y;
        } else if (x >= points.back().x) {
            y = points.back().y;
        } else {
            std::size_t hi = 1;
            // Needs no bound check: x lies below the last point's x here, so the search stops at
            // that point at the latest.
            while (points[hi].x < x)
                ++hi;
            std::size_t lo = hi - 1;
            double h = points[hi].x - points[lo].x;
            double a = (points[hi].x - x) / h, b = (x - points[lo].x) / h;
            // The straight line between the two points plus the cubic bend. In the example above,
            // x = 0.25 gives 0.375 + 0.046875.
            y = a * points[lo].y + b * points[hi].y
                + ((a * a * a - a) * second[lo] + (b * b * b - b) * second[hi]) * h * h / 6;
        }
        // A spline can overshoot its points, and a level outside 0…1 would not fit the byte.
        table[i] = std::uint8_t(std::lround(std::clamp(y, 0.0, 1.0) * 255));
    }
    return table;
}

std::shared_ptr<ToneCurveFilter> ToneCurveFilter::create()
{
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<ToneCurveFilter>(new ToneCurveFilter);
}

void ToneCurveFilter::setRgbCompositeControlPoints(std::vector<gfx::Point> p)
{
    pf::MutexLocker lock(m_mutex);
    // Slot order is fixed across this class: 0 composite, 1 red, 2 green, 3 blue, as outputImage
    // reads them.
    m_points[0] = std::move(p);
}

void ToneCurveFilter::setRedControlPoints(std::vector<gfx::Point> p)
{
    pf::MutexLocker lock(m_mutex);
    m_points[1] = std::move(p);
}

void ToneCurveFilter::setGreenControlPoints(std::vector<gfx::Point> p)
{
    pf::MutexLocker lock(m_mutex);
    m_points[2] = std::move(p);
}

void ToneCurveFilter::setBlueControlPoints(std::vector<gfx::Point> p)
{
    pf::MutexLocker lock(m_mutex);
    m_points[3] = std::move(p);
}

std::vector<gfx::Point> ToneCurveFilter::rgbCompositeControlPoints() const
{
    pf::MutexLocker lock(m_mutex);
    // The copy is made before the lock is released, so a setter on another thread cannot change it
    // midway.
    return m_points[0];
}

std::vector<gfx::Point> ToneCurveFilter::redControlPoints() const
{
    pf::MutexLocker lock(m_mutex);
    return m_points[1];
}

std::vector<gfx::Point> ToneCurveFilter::greenControlPoints() const
{
    pf::MutexLocker lock(m_mutex);
    return m_points[2];
}

std::vector<gfx::Point> ToneCurveFilter::blueControlPoints() const
{
    pf::MutexLocker lock(m_mutex);
    return m_points[3];
}

Image ToneCurveFilter::outputImage(const Image& input) const
{
    if (input.isNull())
        return {};
    // All four curves are copied under one lock, so they belong to one moment; the tables are then
    // worked out without holding up the setters.
    std::array<std::vector<gfx::Point>, 4> points;
    {
        pf::MutexLocker lock(m_mutex);
        points = m_points;
    }
    auto composite = toneCurveTable(points[0]);
    auto red = toneCurveTable(points[1]), green = toneCurveTable(points[2]), blue = toneCurveTable(points[3]);
    std::array<std::array<std::uint8_t, 256>, 3> tables; // Blue, green, red: the byte order of our pixels.
    for (int i = 0; i < 256; ++i) {
        // The channel's own curve is looked up first, then the composite: if red takes 100 to 120
        // and the composite 120 to 140, tables[2][100] is 140.
        tables[0][i] = composite[blue[i]];
        tables[1][i] = composite[green[i]];
        tables[2][i] = composite[red[i]];
    }
    return Image(std::make_shared<CurveNode>(input.node(), tables));
}

}
