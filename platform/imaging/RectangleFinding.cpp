// Rectangle detection with OpenCV's image processing: edges, outlines, four-cornered approximations. Built as a
// module of its own, which the detector loads on its first picture (RectangleDetector.cpp), so that OpenCV and the
// libraries it brings are not loaded and bound at start-up.
#include "platform/imaging/RectangleFinding.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace img {

namespace {

// The picture as one grey byte a pixel.
cv::Mat greyOf(const gfx::PixelBuffer& buffer)
{
    int width = buffer.width();
    int height = buffer.height();
    switch (buffer.format()) {
    case gfx::PixelFormat::oneComponent8:
    case gfx::PixelFormat::yuv420BiPlanar: // The luma plane is the grey picture.
    case gfx::PixelFormat::yuv420Planar:
    case gfx::PixelFormat::yuv422Planar:
        // The Mat header only borrows the buffer's memory, so the clone gives the result pixels of
        // its own; it also drops the padding at the row ends.
        return cv::Mat(height, width, CV_8UC1, const_cast<uint8_t*>(buffer.planeData(0)),
            static_cast<size_t>(buffer.bytesPerRow(0)))
            .clone();
    case gfx::PixelFormat::bgra32: {
        cv::Mat bgra(height, width, CV_8UC4, const_cast<uint8_t*>(buffer.planeData(0)),
            static_cast<size_t>(buffer.bytesPerRow(0)));
        cv::Mat grey;
        cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
        return grey;
    }
    case gfx::PixelFormat::argb32: {
        cv::Mat argb(height, width, CV_8UC4, const_cast<uint8_t*>(buffer.planeData(0)),
            static_cast<size_t>(buffer.bytesPerRow(0)));
        // Bytes A, R, G, B: take R, G and B with the usual weights.
        cv::Mat grey(height, width, CV_8UC1);
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = argb.ptr<uint8_t>(y);
            uint8_t* out = grey.ptr<uint8_t>(y);
            // The weights add up to 77 + 150 + 29 = 256, so the shift by 8 divides by their sum
            // and white stays 255.
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<uint8_t>((77 * in[4 * x + 1] + 150 * in[4 * x + 2] + 29 * in[4 * x + 3]) >> 8);
        }
        return grey;
    }
    case gfx::PixelFormat::yuv422Packed: {
        // Every other byte is luma.
        cv::Mat grey(height, width, CV_8UC1);
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = buffer.planeData(0) + std::ptrdiff_t(y) * buffer.bytesPerRow(0);
            uint8_t* out = grey.ptr<uint8_t>(y);
            for (int x = 0; x < width; ++x)
                out[x] = in[2 * x];
        }
        return grey;
    }
    }
    // A format with no case above gives an empty Mat, which the caller takes as a picture without
    // rectangles.
    return {};
}

// The angle at `corner`, in degrees, between the edges to `a` and `b`, from their dot product: (0,
// 10), (0, 0), (10, 0) gives cosine 0 and so 90.
double cornerAngle(const cv::Point& a, const cv::Point& corner, const cv::Point& b)
{
    double ux = a.x - corner.x, uy = a.y - corner.y, vx = b.x - corner.x, vy = b.y - corner.y;
    // The small term keeps two coinciding points from dividing zero by zero.
    double cosine = (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy) + 1e-12);
    // Rounding can push the cosine just past 1 in size, where acos gives NaN; hence the clamp.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / CV_PI;
}

}

}

// C linkage keeps the symbol's name plain, since the detector looks it up by that string when it
// loads the module. Nothing checks the parameters at that moment, so both sides must be built from
// the same header.
extern "C" void orv_find_rectangles(const img::RectangleDetector& asked, const gfx::PixelBuffer& buffer,
    std::vector<img::RectangleObservation>& results)
{
    using namespace img;
    // The names bind to the fields by position, not by name: reordering the fields of
    // RectangleDetector would swap limits here without a compile error.
    const auto& [maximumObservations, minimumSize, minimumAspectRatio, maximumAspectRatio, quadratureTolerance,
        minimumConfidence]
        = asked;
    results.clear();
    cv::Mat grey = greyOf(buffer);
    if (grey.empty())
        return;
    cv::Mat blurred, edges;
    // Blurring first keeps single-pixel noise from becoming edges; a sigma of 0 lets OpenCV derive
    // it from the kernel size.
    cv::GaussianBlur(grey, blurred, cv::Size(5, 5), 0);
    // A gradient above 120 starts an edge; one between 40 and 120 counts only where it joins such
    // an edge.
    cv::Canny(blurred, edges, 40, 120);
    // The empty kernel means 3 by 3: edges grow by a pixel each way, which closes small gaps that
    // would leave an outline open.
    cv::dilate(edges, edges, cv::Mat(), cv::Point(-1, -1), 1);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(edges, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);

    const double width = buffer.width();
    const double height = buffer.height();
    const double shorter = std::min(width, height);
    struct Found {
        RectangleObservation observation;
        double area;
    };
    std::vector<Found> found;
    for (const auto& contour : contours) {
        std::vector<cv::Point> corners;
        // The tolerance grows with the outline: one of 400 by 300 has a perimeter of 1400, so
        // points within 28 pixels of a straight side are dropped.
        cv::approxPolyDP(contour, corners, 0.02 * cv::arcLength(contour, true), true);
        if (corners.size() != 4 || !cv::isContourConvex(corners))
            continue;
        double worst = 0;
        double sides[4];
        for (int i = 0; i < 4; ++i) {
            // Corner (i + 3) % 4 is the one before i, without a negative remainder. Angles of 80,
            // 100, 85 and 95 make `worst` 10.
            worst
                = std::max(worst, std::fabs(90 - cornerAngle(corners[(i + 3) % 4], corners[i], corners[(i + 1) % 4])));
            sides[i] = std::hypot(corners[(i + 1) % 4].x - corners[i].x, corners[(i + 1) % 4].y - corners[i].y);
        }
        if (worst > quadratureTolerance)
            continue;
        // Opposite sides are averaged, which evens out perspective: sides of 100, 50, 90 and 54
        // give a long side of 95 and a short one of 52.
        double shortSide = std::min(sides[0] + sides[2], sides[1] + sides[3]) / 2;
        double longSide = std::max(sides[0] + sides[2], sides[1] + sides[3]) / 2;
        // The test for a zero long side matters when minimumSize is 0, as the next step divides by
        // it.
        if (shortSide < minimumSize * shorter || longSide <= 0)
            continue;
        // Short over long never exceeds 1, so the default maximum of 1.0 turns nothing away.
        double aspect = shortSide / longSide;
        if (aspect < minimumAspectRatio || aspect > maximumAspectRatio)
            continue;
        // A worst corner 9 degrees off gives 0.9. With the default tolerance of 30 nothing under
        // about 0.67 gets this far, so a lower minimumConfidence has no effect there.
        double confidence = 1 - worst / 90;
        if (confidence < minimumConfidence)
            continue;
        // Name the corners by where they lie in the picture: top and bottom by y, then left and right by x.
        std::vector<cv::Point> byHeight(corners.begin(), corners.end());
        // Pixel rows count downwards, so the two smallest y are the top corners.
        std::sort(byHeight.begin(), byHeight.end(), [](const cv::Point& a, const cv::Point& b) { return a.y < b.y; });
        auto [topLeft, topRight] = byHeight[0].x <= byHeight[1].x ? std::pair(byHeight[0], byHeight[1])
                                                                  : std::pair(byHeight[1], byHeight[0]);
        auto [bottomLeft, bottomRight] = byHeight[2].x <= byHeight[3].x ? std::pair(byHeight[2], byHeight[3])
                                                                        : std::pair(byHeight[3], byHeight[2]);
        // Scales to 0…1 and turns y over for the lower-left origin: in an 800 by 600 picture,
        // pixel (200, 150) becomes (0.25, 0.75).
        auto normalised = [&](const cv::Point& p) { return gfx::Point { p.x / width, 1 - p.y / height }; };
        found.push_back({ { normalised(topLeft), normalised(topRight), normalised(bottomRight), normalised(bottomLeft),
                              confidence },
            std::fabs(cv::contourArea(corners)) });
    }
    // Largest first decides both which outline of a nested pair is kept and which results fit
    // under the limit.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.area > b.area; });
    // The two sides of a drawn edge give two nested outlines of one rectangle: keep the larger.
    for (const auto& candidate : found) {
        // Two diagonal corners, each within 0.03 in normalised distance, are enough to call it a
        // repeat; the other two are not compared.
        bool repeats = std::any_of(results.begin(), results.end(), [&](const RectangleObservation& kept) {
            auto near = [](gfx::Point a, gfx::Point b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.03; };
            return near(kept.topLeft, candidate.observation.topLeft)
                && near(kept.bottomRight, candidate.observation.bottomRight);
        });
        if (repeats)
            continue;
        results.push_back(candidate.observation);
        // Counted after repeats are dropped, so they use up none of the limit.
        if (maximumObservations > 0 && static_cast<int>(results.size()) >= maximumObservations)
            break;
    }
}
