// The other edition's finder variants and the persisted variant in use.

#include "app/shell/TesselVersion.h"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

TEST(TesselVersionTest, VariantsInOrderWithTheirFigures)
{
    struct Case {
        TesselVersion version;
        const char* title;
        const char* predicate;
        double maskWidth;
        double finderWidth;
    };
    const Case cases[] = {
        { TesselVersion::tesselMkI, "Orvane Tessel MkI", "showInTessel == YES", 38, 34.5 },
        { TesselVersion::tesselMkII, "Orvane Tessel  MkII", "showInTessel == YES", 45.45, 47.5 },
        { TesselVersion::tesselXL, "Orvane Tessel  XL", "showInTesselXL == YES", 57, 70 },
        { TesselVersion::tesselMkI_Upgraded, "Orvane Tessel MkI Upgraded", "showInTessel == YES", 48, 47.5 },
    };
    auto all = allTesselVersions();
    // Must stop the test on a mismatch, because the loop indexes the table by position and a fifth
    // variant would read past its end.
    ASSERT_EQ(all.size(), 4u);
    for (size_t i = 0; i < all.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.title);
        EXPECT_EQ(all[i], c.version);
        // Ties the listing order to the stored integers: the variant at index 2 must have raw
        // value 2.
        EXPECT_EQ(rawValue(c.version), static_cast<int>(i));
        EXPECT_EQ(title(c.version), c.title);
        EXPECT_EQ(predicate(c.version), c.predicate);
        EXPECT_DOUBLE_EQ(maskWidth(c.version), c.maskWidth);
        EXPECT_DOUBLE_EQ(finderSensorWidth(c.version), c.finderWidth);
    }
    EXPECT_EQ(fromRawValue<TesselVersion>(4), std::nullopt);
}

// With device figures given, the MkII and the upgraded MkI take their width from them instead of
// the fixed 47.5, while the MkI keeps 34.5.
TEST(TesselVersionTest, FinderWidthFollowsTheDevice)
{
    DeviceCoverage iPadAir4 { 46.53, 46.53 };
    DeviceCoverage iPadPro97 { 47.5, 44.26 };
    EXPECT_DOUBLE_EQ(finderSensorWidth(TesselVersion::tesselMkII, iPadAir4), 46.53);
    EXPECT_DOUBLE_EQ(finderSensorWidth(TesselVersion::tesselMkI_Upgraded, iPadPro97), 44.26);
    EXPECT_DOUBLE_EQ(finderSensorWidth(TesselVersion::tesselMkI, iPadAir4), 34.5);
}

// The variant is process-wide state, so the first expectation holds only if earlier tests put the
// MkI back.
TEST(TesselVersionTest, StartsAsMkIAndPersistsEveryAssignment)
{
    EXPECT_EQ(tesselVersion(), TesselVersion::tesselMkI);
    std::vector<int> written;
    setTesselVersionPersistence([&](int raw) { written.push_back(raw); });

    setTesselVersion(TesselVersion::tesselXL);
    EXPECT_EQ(tesselVersion(), TesselVersion::tesselXL);
    restoreTesselVersion(3);
    EXPECT_EQ(tesselVersion(), TesselVersion::tesselMkI_Upgraded);
    // No variant has raw value 9. The fallback is the MkII, not the MkI that the program starts
    // with.
    restoreTesselVersion(9);
    EXPECT_EQ(tesselVersion(), TesselVersion::tesselMkII) << "a value never stored restores the default";
    // Restoring writes as well as assigning: XL gives 2, the restored 3 gives 3, and the rejected
    // 9 is written as its replacement, 1.
    EXPECT_EQ(written, (std::vector<int> { 2, 3, 1 }));

    // The callback refers to the local vector, so it must be removed before the test ends;
    // clearing it first also keeps the final assignment from reaching it.
    setTesselVersionPersistence({});
    setTesselVersion(TesselVersion::tesselMkI);
}

}
}
