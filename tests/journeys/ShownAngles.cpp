#include "tests/journeys/ShownAngles.h"

#include "platform/media/SyntheticCamera.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace test {

namespace {

using Scene = media::SyntheticCamera::Scene;

struct Colour {
    double r { 0 }, g { 0 }, b { 0 };
    Colour operator-(const Colour& o) const { return { r - o.r, g - o.g, b - o.b }; }
    double dot(const Colour& o) const { return r * o.r + g * o.g + b * o.b; }
    double spread() const { return std::abs(r) + std::abs(g) + std::abs(b); }
};

Colour pixelAt(const gfx::PixelBuffer& picture, int x, int y)
{
    const auto* p = picture.planeData(0) + std::ptrdiff_t(y) * picture.bytesPerRow(0) + std::ptrdiff_t(x) * 4;
    return { double(p[2]), double(p[1]), double(p[0]) }; // BGRA
}

enum class Kind { rim, sky, bar, ramp, ground, other };

struct Class {
    Kind kind { Kind::other };
    int bar { -1 };
};

/// What part of the scene a flat colour shows. The bars are told apart by which channels are bright; the sky is
/// bluish, the ground greenish, the ramp grey.
Class classify(const Colour& c)
{
    auto level = [](double v) { return v > 180 ? 1 : v < 80 ? 0 : -1; };
    int r = level(c.r), g = level(c.g), b = level(c.b);
    if (r >= 0 && g >= 0 && b >= 0) {
        for (std::size_t j = 0; j < Scene::bars.size(); ++j) {
            const auto& bar = Scene::bars[j];
            if (r == (bar[0] > 128) && g == (bar[1] > 128) && b == (bar[2] > 128))
                return { Kind::bar, int(j) };
        }
    }
    double high = std::max({ c.r, c.g, c.b }), low = std::min({ c.r, c.g, c.b });
    if (high - low < 14)
        return { Kind::ramp, -1 };
    if (c.b > c.g && c.g > c.r && c.b - c.r > 40)
        return { Kind::sky, -1 };
    if (c.g > c.r && c.g > c.b)
        return { Kind::ground, -1 };
    return { Kind::other, -1 };
}

/// A run of pixels along a line whose neighbours differ little: one patch of the scene.
struct Segment {
    int first { 0 }, last { 0 };
    Class what;
};

constexpr double flatStep = 9; // The largest change between neighbours inside a patch (sky grades slowly).
constexpr int shortestPatch = 3;

std::vector<Segment> segments(const std::vector<Colour>& line)
{
    std::vector<Segment> found;
    int n = int(line.size());
    int start = 0;
    for (int i = 1; i <= n; ++i) {
        bool breaks = i == n || (line[i] - line[i - 1]).spread() > flatStep;
        if (!breaks)
            continue;
        if (i - start >= shortestPatch) {
            Colour mean;
            for (int k = start; k < i; ++k) {
                mean.r += line[k].r;
                mean.g += line[k].g;
                mean.b += line[k].b;
            }
            double count = i - start;
            found.push_back({ start, i - 1, classify({ mean.r / count, mean.g / count, mean.b / count }) });
        }
        start = i;
    }
    return found;
}

/// Where along the line the colour is half way from one patch's to the next's, in pixels from the line's start
/// (a pixel's centre lies half a pixel in).
double edgeBetween(const std::vector<Colour>& line, const Segment& before, const Segment& after)
{
    Colour a = line[before.last], b = line[after.first];
    Colour step = b - a;
    double length = step.dot(step);
    auto progress = [&](int i) { return length > 0 ? std::clamp((line[i] - a).dot(step) / length, 0.0, 1.0) : 0.0; };
    double previous = 0;
    for (int i = before.last + 1; i <= after.first; ++i) {
        double f = progress(i);
        if (f >= 0.5)
            return i - 0.5 + (0.5 - previous) / std::max(1e-9, f - previous);
        previous = f;
    }
    return after.first + 0.5;
}

struct Mark {
    double pixel;
    double scene;
};

/// The scene position of the marks along a row through the bars: the bars' edges, and the bars' ends against the sky.
std::vector<Mark> marksAcross(const std::vector<Colour>& line)
{
    std::vector<Mark> marks;
    auto found = segments(line);
    double barWidth = (Scene::barsRight - Scene::barsLeft) / double(Scene::bars.size());
    for (std::size_t i = 1; i < found.size(); ++i) {
        const auto &a = found[i - 1], &b = found[i];
        double at = edgeBetween(line, a, b);
        if (a.what.kind == Kind::bar && b.what.kind == Kind::bar && b.what.bar == a.what.bar + 1)
            marks.push_back({ at, Scene::barsLeft + barWidth * b.what.bar });
        else if (a.what.kind == Kind::sky && b.what.kind == Kind::bar && b.what.bar == 0)
            marks.push_back({ at, Scene::barsLeft });
        else if (a.what.kind == Kind::bar && a.what.bar == int(Scene::bars.size()) - 1 && b.what.kind == Kind::sky)
            marks.push_back({ at, Scene::barsRight });
    }
    return marks;
}

/// The marks down a column through the bars: the bars' top, the ramp's top and bottom, the horizon and the ground's
/// rows counted from the horizon while nothing else comes between.
std::vector<Mark> marksDown(const std::vector<Colour>& line)
{
    std::vector<Mark> marks;
    auto found = segments(line);
    int groundRow = -1; // The checker row counted from the horizon; -1 before it or once the count is broken.
    for (std::size_t i = 1; i < found.size(); ++i) {
        const auto &a = found[i - 1], &b = found[i];
        double at = edgeBetween(line, a, b);
        if (a.what.kind == Kind::sky && b.what.kind == Kind::bar)
            marks.push_back({ at, Scene::barsTop });
        else if (a.what.kind == Kind::bar && b.what.kind == Kind::ramp)
            marks.push_back({ at, Scene::rampTop });
        else if (a.what.kind == Kind::ramp && b.what.kind == Kind::sky && i >= 2 && found[i - 2].what.kind == Kind::bar)
            marks.push_back({ at, Scene::rampBottom }); // Under the bars: not the grey rim above the picture.
        if (a.what.kind == Kind::sky && b.what.kind == Kind::ground) {
            marks.push_back({ at, Scene::horizon });
            groundRow = int(std::floor(Scene::horizon / Scene::checkerSize));
        } else if (groundRow >= 0 && a.what.kind == Kind::ground && b.what.kind == Kind::ground
            && b.first - a.last < 8) {
            ++groundRow;
            marks.push_back({ at, groundRow * Scene::checkerSize });
        } else {
            groundRow = -1;
        }
    }
    return marks;
}

/// scene = offset + slope × pixel, by least squares; empty with fewer than two marks.
std::optional<std::pair<double, double>> fit(const std::vector<Mark>& marks)
{
    if (marks.size() < 2)
        return std::nullopt;
    double n = double(marks.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& m : marks) {
        sx += m.pixel;
        sy += m.scene;
        sxx += m.pixel * m.pixel;
        sxy += m.pixel * m.scene;
    }
    double d = n * sxx - sx * sx;
    if (!(std::abs(d) > 1e-9))
        return std::nullopt;
    double slope = (n * sxy - sx * sy) / d;
    return std::make_pair((sy - slope * sx) / n, slope);
}

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

/// The angle between two scene positions on one axis, seen from the camera.
double angleBetween(double from, double to)
{
    return degrees(std::atan(sceneTangent(to)) - std::atan(sceneTangent(from)));
}

std::vector<Colour> row(const gfx::PixelBuffer& picture, int y)
{
    std::vector<Colour> line(std::size_t(picture.width()));
    for (int x = 0; x < picture.width(); ++x)
        line[std::size_t(x)] = pixelAt(picture, x, y);
    return line;
}

std::vector<Colour> column(const gfx::PixelBuffer& picture, int x)
{
    std::vector<Colour> line(std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        line[std::size_t(y)] = pixelAt(picture, x, y);
    return line;
}

}

double pinholeAngle(double size, double focal)
{
    return degrees(2 * std::atan(size / (2 * focal)));
}

double sceneTangent(double scenePosition)
{
    return scenePosition * std::tan(Scene::fieldOfView * std::numbers::pi / 360);
}

ShownAngles SceneMapping::angles() const
{
    return { angleBetween(sceneX(0), sceneX(width)), angleBetween(sceneY(0), sceneY(height)) };
}

std::optional<ShownAngles> measureShownAngles(const gfx::PixelBuffer& picture, std::string* why)
{
    auto mapping = mapShownScene(picture, why);
    if (!mapping)
        return std::nullopt;
    return mapping->angles();
}

std::optional<SceneMapping> mapShownScene(const gfx::PixelBuffer& picture, std::string* why)
{
    auto fail = [&](std::string reason) -> std::optional<SceneMapping> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    if (picture.format() != gfx::PixelFormat::bgra32 || picture.width() < 16 || picture.height() < 16)
        return fail("no picture to measure");
    int width = picture.width(), height = picture.height();

    // A row through the bars, found down the middle column.
    std::optional<int> barsRow;
    auto middle = column(picture, width / 2);
    for (const auto& s : segments(middle))
        if (s.what.kind == Kind::bar && (!barsRow || s.last - s.first > 2))
            barsRow = (s.first + s.last) / 2;
    if (!barsRow)
        return fail("the middle column crosses no colour bar");
    auto across = marksAcross(row(picture, *barsRow));
    auto horizontal = fit(across);
    if (!horizontal)
        return fail(fmt::format("{} bar edges across row {}", across.size(), *barsRow));
    auto [x0, dx] = *horizontal;

    // Columns inside a checker and a bar, two on either side of the middle, each fitted alone. The moving disc,
    // wider than a checker, spoils the marks of up to two side by side, which then fit slopes of their own: the
    // marks counted are those of the columns whose slope most others share.
    std::vector<std::pair<double, std::vector<Mark>>> columns;
    for (double sceneX : { -1.5, -0.5, 0.5, 1.5 }) {
        int x = int(std::floor((sceneX * Scene::checkerSize - x0) / dx));
        if (x < 0 || x >= width)
            continue;
        auto marks = marksDown(column(picture, x));
        if (auto alone = fit(marks))
            columns.emplace_back(alone->second, std::move(marks));
    }
    auto agree = [](double a, double b) { return std::abs(a - b) <= 0.01 * std::abs(b); };
    auto sharing = [&](double slope) {
        return std::count_if(columns.begin(), columns.end(), [&](const auto& c) { return agree(c.first, slope); });
    };
    std::vector<Mark> down;
    if (!columns.empty()) {
        double best = std::max_element(columns.begin(), columns.end(), [&](const auto& a, const auto& b) {
            return sharing(a.first) < sharing(b.first);
        })->first;
        for (const auto& [slope, marks] : columns)
            if (agree(slope, best))
                down.insert(down.end(), marks.begin(), marks.end());
    }
    auto vertical = fit(down);
    if (!vertical)
        return fail(fmt::format("{} marks down the picture", down.size()));
    auto [y0, dy] = *vertical;
    return SceneMapping { x0, dx, y0, dy, width, height };
}

}
