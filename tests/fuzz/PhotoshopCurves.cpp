// Tone-curve files (".acv") as the user imports them, and their archived form as a saved look keeps them: read,
// then made into the tone-curve filter of the live picture.

#include "tests/fuzz/FuzzInput.h"

#include "app/capture/VIPhotoshopCurvesData.h"
#include "platform/core/FileSystem.h"
#include "tests/support/TempHome.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    if (auto curves = orv::VIPhotoshopCurvesData::createWithData(bytes)) {
        for (const auto& curve : curves->curves())
            for (const auto& point : curve)
                (void)point;
        // What a saved look keeps reads back as the same curves.
        auto archive = curves->archive();
        if (archive.isError())
            std::abort();
        auto restored = orv::VIPhotoshopCurvesData::createWithArchive(archive.value());
        if (!restored || restored->curves() != curves->curves())
            std::abort();
    }
    (void)orv::VIPhotoshopCurvesData::createWithArchive(bytes);
    static const auto file = test::processScratch("fuzz") / "curves.acv";
    if (pf::writeFileAtomically(file, bytes).isError())
        std::abort();
    (void)orv::toneCurveFilterWithPhotoshopCurves(file);
    return 0;
}
