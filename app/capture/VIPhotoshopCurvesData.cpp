// Reading Photoshop curves files, and tone-curve filters made from them.

#include "app/capture/VIPhotoshopCurvesData.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyedArchive.h"
#include "platform/imaging/ToneCurveFilter.h"

#include <fmt/format.h>

namespace orv {

namespace {

// Turns a curves file into lists of points, and those into a tone-curve filter. Reading a path and
// restoring an archive both end in createWithData(), the one place that parses and that also keeps
// a copy of the raw bytes. archive() stores just those bytes, so version and curves are parsed
// anew on the way back. The filter takes its curves by their position in the file.
constexpr const char* archiveKey = "VIPhotoshopCurvesDataContent";
// One 255th as the single-precision factor the file's levels are scaled by.
constexpr float levelScale = 0.003921569f;

}

std::shared_ptr<VIPhotoshopCurvesData> VIPhotoshopCurvesData::createWithURL(const std::filesystem::path& path)
{
    auto bytes = pf::readFile(path);
    if (bytes.isError())
        return nullptr;
    return createWithData(bytes.value());
}

std::shared_ptr<VIPhotoshopCurvesData> VIPhotoshopCurvesData::createWithData(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return nullptr;
    std::shared_ptr<VIPhotoshopCurvesData> curves(new VIPhotoshopCurvesData);
    curves->m_data.assign(bytes.begin(), bytes.end());
    std::size_t at = 0;
    // Reads one big-endian word; false once the data has ended.
    auto word = [&](std::uint16_t& out) {
        // A single byte left over counts as the end: neither `at` nor `out` changes, so the caller
        // keeps the value it started with.
        if (at + 2 > bytes.size())
            return false;
        out = std::uint16_t(bytes[at] << 8 | bytes[at + 1]);
        at += 2;
        return true;
    };
    std::uint16_t count = 0;
    // Both results can be ignored because the values start at 0: data of one to three bytes gives
    // an object without curves, not a null one.
    word(curves->m_version);
    word(count);
    pf::console(fmt::format("total curves {}", count));
    for (int n = 0; n < count; ++n) {
        std::uint16_t points = 0;
        if (!word(points))
            break;
        Curve curve;
        bool whole = true;
        for (int k = 0; k < points; ++k) {
            std::uint16_t output = 0, input = 0;
            if (!word(output) || !word(input)) {
                whole = false;
                break;
            }
            // The file gives the output before the input, while a point has the input as x. The
            // words 128 then 64 become about (0.251, 0.502).
            curve.push_back({ double(float(input) * levelScale), double(float(output) * levelScale) });
        }
        // A curve cut short is dropped whole. With four declared and the data ending inside the
        // third, curves 0 and 1 stay and curve() gives none for green and blue.
        if (!whole)
            break;
        curves->m_curves.push_back(std::move(curve));
    }
    return curves;
}

std::shared_ptr<VIPhotoshopCurvesData> VIPhotoshopCurvesData::createWithArchive(std::span<const std::uint8_t> bytes)
{
    auto root = pf::unarchiveRootObject(bytes);
    if (root.isError())
        return nullptr;
    const pf::PropertyList* content = root.value().find(archiveKey);
    if (!content)
        return nullptr;
    const auto* data = content->getIf<pf::PropertyList::Data>();
    if (!data || data->empty())
        return nullptr;
    // `data` points into `root`, which lives until the return; the parser copies the bytes it
    // keeps.
    return createWithData(*data);
}

pf::Result<std::vector<std::uint8_t>> VIPhotoshopCurvesData::archive() const
{
    return pf::archiveRootObject(pf::PropertyList(pf::PropertyList::Dictionary { { archiveKey, m_data } }));
}

std::optional<VIPhotoshopCurvesData::Curve> VIPhotoshopCurvesData::curve(std::size_t index) const
{
    if (index >= m_curves.size())
        return std::nullopt;
    return m_curves[index];
}

std::shared_ptr<img::ToneCurveFilter> toneCurveFilterWithPhotoshopCurves(const std::filesystem::path& path)
{
    auto filter = img::ToneCurveFilter::create();
    auto curves = VIPhotoshopCurvesData::createWithURL(path);
    if (!curves)
        return filter;
    if (auto points = curves->RGBCompositeCurvePoints())
        filter->setRgbCompositeControlPoints(*points);
    if (auto points = curves->blueCurvePoints())
        filter->setBlueControlPoints(*points);
    if (auto points = curves->redCurvePoints())
        filter->setRedControlPoints(*points);
    if (auto points = curves->greenCurvePoints())
        filter->setGreenControlPoints(*points);
    return filter;
}

}
